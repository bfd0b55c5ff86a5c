#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "battle/hud/recovery_preview.h"
#include "platform/math/rect.h"
#include "vlib/node/drawer.h"
#include "world/shape/segments_text_drawer.h"

namespace velmo::battle {
class system_t;
}

/// The panel that shows a unit to the player: its element and name, level, the two vitals and the anger with their
/// gauges, two stats, its ranges and its abilities, all from one rules snapshot. The detail panel is centred on the
/// screen and adds what the unit will recover when its next turn starts. A panel never changes; `refresh` builds anew.
///
///     auto detail = pre_shared::make<unit_detail_panel_t>(*battle, *unit->logical());
///     detail = detail->refresh();
namespace velmo::battle::unit {

class logical_t;
class unit_t;

class unit_panel_t {
 public:
  /// The drawing's draw key among the battle's 2D nodes.
  static constexpr int32_t drawing_order = 15;

  unit_panel_t(const std::shared_ptr<unit_panel_t>& self, system_t& system, logical_t& snapshot);
  virtual ~unit_panel_t();

  math::Size size() const { return size_; }
  shape::segments_text_drawer_t& drawing() const { return *drawing_; }

 protected:
  system_t* system_;
  std::shared_ptr<shape::segments_text_drawer_t> drawing_;
  math::Size size_;
  std::vector<std::shared_ptr<drawer::node_t>> extras_;
};

class unit_detail_panel_t : public unit_panel_t {
 public:
  unit_detail_panel_t(const std::shared_ptr<unit_detail_panel_t>& self, system_t& system, logical_t& snapshot);

  /// A panel of the unit's present snapshot; this one when the unit is gone.
  std::shared_ptr<unit_detail_panel_t> refresh();

 private:
  void show_recovery(const recovery_t& recovery);

  std::weak_ptr<unit_detail_panel_t> self_;
  std::weak_ptr<unit_t> unit_;
};

}  // namespace velmo::battle::unit
