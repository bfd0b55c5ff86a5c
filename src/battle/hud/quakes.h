#pragma once

#include <deque>

#include "battle/system/system.h"
#include "platform/math/vector.h"
#include "vlib/node/advancer.h"
#include "vlib/node/drawer.h"
#include "vlib/node/environment_modifier.h"
#include "vlib/object/suicidable.h"

namespace velmo::battle {

/// Shakes the camera while any quake lasts: the strongest of them, fading over its duration, moves the point looked at
/// to a new place every 0.05 s, up and down in turn.
class system_t::quakes_t final : public suicidable_t,
                                 public advancer::node_t,
                                 public drawer::pre::node_t,
                                 public environment_modifier::node_t {
 public:
  /// Seconds between two offsets.
  static constexpr double offset_interval = 0.05;

  struct entry_t {
    double elapsed = 0;
    double duration = 0;
    float strength = 0;
  };

  void add(double duration, float strength);

  void advance(const core::step_input_t& step) override;
  void pre_draw(const graphic::view_t& view) override;
  void modify(environment_modifier::environment_t& environment) override;

  float strength() const { return strength_; }
  math::Vector3 offset() const { return offset_; }

 private:
  std::deque<entry_t> entries_;
  float strength_ = 0;
  math::Vector3 offset_;
  double since_offset_ = 0;
  bool last_up_ = false;
};

}  // namespace velmo::battle
