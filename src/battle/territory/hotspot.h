#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/territory/territory.h"
#include "platform/math/vector.h"
#include "vlib/node/drawer.h"
#include "world/renderer/projection.h"

namespace velmo::core {
class core_t;
}
namespace velmo::shape {
class image_drawer_t;
}
namespace velmo::battle::fixture {
class hotspot_ex;
}

namespace velmo::battle::territory {

/// Who holds a hotspot, and how far a group has come in taking it. Groups: 0 nobody, 1 and 2 the sides.
struct hotspot_state_t {
  int32_t owner = 0;
  int32_t counting_group = 0;
  int32_t count = 0;
  int32_t marked_group = 0;  ///< 0 while not marked.

  bool operator==(const hotspot_state_t&) const = default;
};

/// One cell, or a block of four, that a side takes by standing on it `power` turns running. On the map a marker in the
/// owner's colour, and for a power above 1 a row of pips that fill with the counting group's colour. While the staging
/// shows a capture the display keeps the state of the updater that it holds.
class hotspot_t : public rect_territory_t, public drawer::pre::node_t {
 public:
  class updater_t;

  /// Images of an empty pip, and of a pip of group 1 and of group 2.
  static constexpr int32_t empty_pip_image = 514;
  /// One pip for each point of power. A power from a stage beyond this would make a row whose pips could not be told
  /// apart, and cost a drawer each: such a row keeps this many, which fill in proportion to the count.
  static constexpr int32_t max_pips = 64;

  /// Size 1 or 2, group 0 to 2, power above 0. A hotspot of group 1 or 2 starts taken by it. It draws among the nodes
  /// of the battle's core.
  hotspot_t(const std::shared_ptr<hotspot_t>& self, core::core_t& battle, grid::grid_i cell, int32_t size,
            int32_t group, int32_t power);

  /// One turn of the group on the cell. False, changing nothing, when the group already holds it in full.
  bool occupy(int32_t group, grid::grid_i cell);
  /// Marks it for its owner, or clears the mark with 0.
  void set_marked_group(int32_t group) { state_.marked_group = group; }

  /// The display keeps the state of now until the updater goes, or the newest one when it is the last to go.
  [[nodiscard]] std::shared_ptr<updater_t> make_updater();

  void set_visible(bool visible) override;
  bool accepts(const unit::unit_t&) override { return true; }
  /// Lays the pips out above the marker when the view has changed.
  void pre_draw(const graphic::view_t& view) override;

  const hotspot_state_t& state() const { return state_; }
  int32_t power() const { return power_; }
  /// How many turns running the last cell was occupied.
  int32_t repeats() const { return repeats_; }
  const std::vector<std::shared_ptr<shape::image_drawer_t>>& pips() const { return pips_; }
  /// The image that each pip shows.
  const std::vector<int32_t>& pip_images() const { return pip_images_; }
  const hotspot_state_t& shown_state() const { return shown_; }
  math::Vector3 marker_position() const { return marker_position_; }
  float marker_scale() const { return marker_scale_; }

 private:
  void apply(const hotspot_state_t& state);
  void updater_gone(const hotspot_state_t& snapshot);
  std::shared_ptr<shape::image_drawer_t> make_pip(int32_t image_id) const;

  std::weak_ptr<hotspot_t> self_;
  core::core_t& battle_;
  uint32_t view_stamp_ = 0;  ///< Of the last layout; 0 lays out anew.
  renderer::anchor_t anchor_;
  math::Vector3 marker_position_;
  float marker_scale_;
  float marker_radius_;
  std::shared_ptr<fixture::hotspot_ex> marker_;
  std::vector<std::shared_ptr<shape::image_drawer_t>> pips_;
  std::vector<int32_t> pip_images_;
  double visibility_ = 1.0;
  int32_t power_;
  hotspot_state_t state_;
  grid::grid_i last_cell_{0, 0};
  int32_t repeats_ = 0;
  hotspot_state_t latest_;
  hotspot_state_t shown_;
  std::vector<std::weak_ptr<updater_t>> pending_;
};

class hotspot_t::updater_t {
 public:
  updater_t(std::weak_ptr<hotspot_t> hotspot, const hotspot_state_t& snapshot)
      : hotspot_(std::move(hotspot)), snapshot_(snapshot) {}
  ~updater_t();
  updater_t(const updater_t&) = delete;
  updater_t& operator=(const updater_t&) = delete;

 private:
  std::weak_ptr<hotspot_t> hotspot_;
  hotspot_state_t snapshot_;
};

}  // namespace velmo::battle::territory
