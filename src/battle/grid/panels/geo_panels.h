#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "battle/grid/panels/panel_renderer.h"

namespace velmo::grid {

/// Shows every cell of the grid in the colour of its terrain type, while the handle that it was made for lives.
class geo_panels_t final : public suicidable_t, public advancer::node_t {
 public:
  geo_panels_t(core::core_t& owner, std::span<const uint32_t> colours, const panel_handle_t& handle);

  /// Lets its panels go and leaves the scene once the handle has expired.
  void advance(const core::step_input_t& step) override;

 private:
  std::weak_ptr<virtual_t> handle_;
  std::vector<panel_handle_t> panels_;  ///< One a terrain type.
};

}  // namespace velmo::grid
