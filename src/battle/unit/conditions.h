#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "vlib/node/advancer.h"
#include "vlib/text/basic_string.h"

/// The lasting visuals of two conditions: an attendant effect on the unit's model, and for one of them a motion,
/// which appear once the staging of the condition's landing lets its wait token go.
namespace velmo::battle::unit {

class unit_t;

class deraiable_attendant_t final : public advancer::node_t {
 public:
  deraiable_attendant_t(int32_t kind, basic_string_t motion, std::weak_ptr<unit_t> unit, std::weak_ptr<void> wait);

  /// Once the wait is over: the attendant and the motion, if the unit still lives.
  void advance(const core::step_input_t& step) override;

  /// Still to appear, or on screen.
  bool pending_or_alive() const;
  /// Stops it from appearing, and hands over the attendant that shows, for the caller to fade out.
  std::shared_ptr<void> detach();

 private:
  int32_t kind_;  ///< 0 once it has appeared or was detached.
  basic_string_t motion_;
  std::weak_ptr<unit_t> unit_;
  std::shared_ptr<void> attendant_;
  std::shared_ptr<void> played_motion_;
  std::weak_ptr<void> wait_;
};

}  // namespace velmo::battle::unit
