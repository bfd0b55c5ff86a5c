/*
 * Casts a ray through the mouse pointer and keeps the ground it meets as fractional cell
 * positions. The public getters all go through refresh(), which repeats the ray only when the
 * container's input_count has changed, so callers in one input step share one list.
 */
#include "battle/grid/input_append.h"

#include <ranges>

#include "battle/grid/grid.h"
#include "field/collision/queries.h"
#include "world/input/container.h"
#include "world/renderer/camera.h"

namespace velmo::grid {

// Rows grow as z falls, hence the minus sign. A point 2.5 cells right of the origin and 0.5 cells
// below it in z gives (2.0, 0.0), the centre of a cell.
grid_f world_to_grid_f(math::Vector3 p) {
  const grid_state_t& g = grid_state();
  return {(p.x - g.origin_x) / cell_size - 0.5f, -((p.z - g.origin_z) / cell_size) - 0.5f};
}

std::vector<grid_f> ground_picks_at(math::Vector2 pixel) {
  const renderer::capture_t& view = renderer::frame_capture;
  const math::Vector3 near = view.unproject({pixel.x, pixel.y, 0});
  const math::Vector3 far = view.unproject({pixel.x, pixel.y, 1});
  std::vector<SCollisionHit> hits;
  Collision_CollectFaces(nullptr, near, far - near, hits);
  std::vector<grid_f> picks;
  for (const SCollisionHit& hit : hits) {
    // Written as a negated comparison so that a NaN normal is rejected too.
    if (!(Collision_FaceInfo(DefaultCollision(), hit.face).normal.y > input_append_t::min_ground_normal_y)) continue;
    picks.push_back(world_to_grid_f(hit.point));
  }
  return picks;
}

input_append_t::pick_t input_append_t::first_pick() {
  refresh();
  return {picks_.empty() ? grid_f{} : picks_.front(), valid_};
}

grid_f input_append_t::first_pick_where(const filter_t& filter) {
  refresh();
  const auto found = std::ranges::find_if(picks_, [&](grid_f p) { return filter(p); });
  return found == picks_.end() ? grid_f{} : *found;
}

grid_f input_append_t::pick_in_cell(grid_i cell) {
  return first_pick_where([cell](grid_f p) { return round_to_cell(p) == cell; });
}

const std::vector<grid_f>& input_append_t::picks() {
  refresh();
  return picks_;
}

bool input_append_t::valid() {
  refresh();
  return valid_;
}

void input_append_t::refresh() {
  if (container->input_count == stamp_) return;
  // Stamped before the pointer is tested, so a pointer outside is remembered as well, with an
  // empty list.
  stamp_ = container->input_count;
  picks_.clear();
  const inputter::pointer_t& pointer = container->cursor.get();
  valid_ = pointer.inside;
  if (!valid_) return;
  picks_ = ground_picks_at(pointer.position);
}

}  // namespace velmo::grid
