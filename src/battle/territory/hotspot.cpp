/*
 * Counts the turns by which a group takes a hotspot, and shows the result as a marker with a row
 * of pips. `occupy` changes only `state_`, while the display follows `shown_`, which `apply` sets
 * at construction and when an updater goes. To show a change, make an updater after it:
 * `make_updater` copies the state of that moment, and destroying the updater brings a copy to the
 * display. `pre_draw` then places the pips.
 */
#include "battle/territory/hotspot.h"

#include <algorithm>

#include "battle/grid/grid.h"
#include "battle/staging/fixtures/hotspot.h"
#include "gamedata/tables/images.h"
#include "world/core/core.h"
#include "world/renderer/camera.h"
#include "world/shape/image_drawer.h"

namespace velmo::battle::territory {

namespace {

constexpr float pip_spacing = 23;       ///< Pixels at the scale 1.
constexpr float pip_turn = 0.0f;        ///< Of the lift, from the camera's heading.
constexpr float pip_scale = 0.05f;      ///< Of the pixels that a world unit covers at the marker.
constexpr float block_centre = 0.499f;  ///< Of a block of four, from its first cell.

int32_t side_of(int32_t size) { return size > 0 ? size : 1; }

}  // namespace

// A marker of power 1 has scale 1, and one of power 4 has 3 / 3 * 1.25 + 1 = 2.25. The radius is
// computed from `marker_scale_`, which must therefore stay declared before it.
hotspot_t::hotspot_t(const std::shared_ptr<hotspot_t>& self, core::core_t& battle, grid::grid_i cell, int32_t size,
                     int32_t group, int32_t power)
    : rect_territory_t(self, cell.x, cell.y, cell.x + side_of(size) - 1, cell.y + side_of(size) - 1),
      self_(self),
      battle_(battle),
      marker_scale_(static_cast<float>(power - 1) / 3 * 1.25f + 1),
      marker_radius_(marker_scale_ * grid::cell_size * 0.5f * 0.6f),
      power_(power),
      state_{.owner = group, .counting_group = group, .count = group != 0 ? power : 0} {
  const float p = size == 2 ? block_centre : 0.0f;
  marker_position_ = grid::to_world_f({static_cast<float>(cell.x) + p, static_cast<float>(cell.y) + p}, 0.0f);
  marker_ = fixture::make_hotspot_ex(group, marker_position_, marker_scale_);
  battle_.drawers.add(self);
  if (power_ > 1) {
    pips_.resize(static_cast<size_t>(std::min(power_, max_pips)));
    pip_images_.resize(pips_.size());
  }
  latest_ = state_;
  apply(state_);
}

// With power 3 and group 1 holding in full, a turn of group 2 sets the count to 1 and the owner to
// 0; two more turns of group 2 make it the owner. The repeats are counted even when the answer is
// false.
bool hotspot_t::occupy(int32_t group, grid::grid_i cell) {
  if (cell == last_cell_) {
    ++repeats_;
  } else {
    last_cell_ = cell;
    repeats_ = 1;
  }
  if (group == state_.counting_group) {
    if (state_.count >= power_) return false;
    ++state_.count;
  } else {
    state_.counting_group = group;
    state_.count = 1;
  }
  state_.owner = state_.count >= power_ ? state_.counting_group : 0;
  // A mark belongs to the owner it was set for, so it goes as soon as the ownership does.
  if (state_.marked_group != 0 && state_.marked_group != state_.owner) state_.marked_group = 0;
  if (visibility_ < 1.0) {
    visibility_ = 1.0;
    view_stamp_ = 0;
  }
  return true;
}

std::shared_ptr<hotspot_t::updater_t> hotspot_t::make_updater() {
  latest_ = state_;
  auto updater = std::make_shared<updater_t>(self_, latest_);
  pending_.push_back(updater);
  return updater;
}

hotspot_t::updater_t::~updater_t() {
  if (const auto hotspot = hotspot_.lock()) hotspot->updater_gone(snapshot_);
}

// The expired entries include the updater now being destroyed. With updaters of counts 1 and 2,
// dropping the older first shows 1 and then 2; dropping the newer first shows 2 and stays there,
// since the last to go applies `latest_`.
void hotspot_t::updater_gone(const hotspot_state_t& snapshot) {
  std::erase_if(pending_, [](const std::weak_ptr<updater_t>& updater) { return updater.expired(); });
  apply(pending_.empty() ? latest_ : snapshot);
}

void hotspot_t::set_visible(bool visible) {
  visibility_ = visible ? 1.0 : 0.0;
  view_stamp_ = 0;
}

std::shared_ptr<shape::image_drawer_t> hotspot_t::make_pip(int32_t image_id) const {
  auto pip = std::make_shared<shape::image_drawer_t>(math::Vector2{}, find_image_info(image_id));
  pip->set_round(shape::round_t::never);
  battle_.drawers.add(pip);
  return pip;
}

void hotspot_t::apply(const hotspot_state_t& state) {
  shown_ = state;
  if (marker_) {
    marker_->set_owner(state.owner);
    marker_->set_highlighted(state.marked_group != 0);
  }
  // Only beyond the cap does a pip stand for a share of the power; otherwise each is one point of it.
  const int64_t n = static_cast<int64_t>(pips_.size());
  // The product is taken in 64 bits so that a large power cannot overflow it. Power 100 with 64
  // pips and a count of 50 fills 50 * 64 / 100 = 32.
  const int64_t filled = power_ > 0 ? int64_t{std::clamp(state.count, 0, power_)} * n / power_ : 0;
  for (int64_t k = 0; k < n; ++k) {
    // Group 1 fills from the first pip and group 2 from the last, so the sides advance from
    // opposite ends.
    const size_t i = static_cast<size_t>(state.counting_group == 1 ? k : n - 1 - k);
    pip_images_[i] = empty_pip_image + (k < filled ? state.counting_group : 0);
    pips_[i] = make_pip(pip_images_[i]);
  }
  view_stamp_ = 0;
}

void hotspot_t::pre_draw(const graphic::view_t& view) {
  if (view_stamp_ == renderer::view_stamp) return;
  view_stamp_ = renderer::view_stamp;
  if (pips_.empty()) return;
  const renderer::marker_t marker =
      renderer::project_to_screen(anchor_, marker_radius_, marker_position_, pip_turn, pip_scale);
  // Projected in back-buffer pixels; the pips count in the units of their parent's view.
  const float x = static_cast<float>((marker.position.x - view.x) / view.sx);
  const float y = static_cast<float>((marker.position.y - view.y) / view.sy);
  const float e = static_cast<float>(marker.scale / view.sx);
  const float d = e * pip_spacing;
  // Centres the row on the marker: three pips lie at -d, 0 and d, four at -1.5d to 1.5d.
  const float middle = static_cast<float>(pips_.size() - 1) * 0.5f;
  for (size_t i = 0; i < pips_.size(); ++i) {
    shape::image_drawer_t& pip = *pips_[i];
    pip.set_offset({x + (static_cast<float>(i) - middle) * d, y});
    pip.set_scale({e, e});
    pip.drawer::node_t::set_order(marker.order);
    pip.placement.alpha = visibility_;
  }
}

}  // namespace velmo::battle::territory
