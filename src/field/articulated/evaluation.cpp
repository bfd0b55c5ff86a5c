// Works out every part's state for the current frame: its attributes from the keys, then its place, quad, colours
// and order among the parts.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "field/articulated/articulated.h"
#include "field/articulated/project/keys.h"
#include "vlib/thread/critical_section.h"

namespace articulated {
namespace {

using project::attribute_kind_t;

// Minus pi / 180: a key of 90 degrees becomes about -1.571 radians. The sign turns the other way
// because the y axis is flipped as well.
constexpr float to_radians_reversed = -0.017453292f;

/// Recycles the vectors of per-part values of the frame evaluations, so that a running model does not allocate.
class value_pool_t {
 public:
  using values_t = std::vector<std::pair<float, int>>;

  // Hands out a vector that keeps the capacity of its earlier use, or a new one when none is free.
  // The caller returns it with give_back.
  values_t take() {
    const velmo::scoped_lock_t lock(section_);
    if (free_.empty()) return {};
    values_t values = std::move(free_.back());
    free_.pop_back();
    return values;
  }

  void give_back(values_t values) {
    // Clearing drops the values but keeps the memory, which is the point of the pool; take
    // therefore yields empty vectors.
    values.clear();
    const velmo::scoped_lock_t lock(section_);
    free_.push_back(std::move(values));
  }

 private:
  velmo::critical_section_t section_;
  std::vector<values_t> free_;
};

value_pool_t& value_pool() {
  static value_pool_t pool;
  return pool;
}

/// An all-zero deformation is none.
std::optional<project::vertex_offsets_t> deformation_at(const project::span_t& span) {
  const project::vertex_offsets_t offsets = project::vertex_offsets_at(span);
  if (std::ranges::all_of(offsets, [](math::Vector2 offset) { return offset == math::Vector2{}; })) return std::nullopt;
  return offsets;
}

/// Resets what the keys set each frame. The cell stays until a key chooses another.
void clear_attributes(part_state_t& state) {
  // Starts from the defaults, so an attribute without a key this frame falls back to them, such as
  // scale 1 or a size of NaN, instead of keeping last frame's value.
  part_state_t fresh;
  fresh.part = state.part;
  fresh.anime = state.anime;
  fresh.parent = state.parent;
  fresh.cell_map = state.cell_map;
  fresh.cell = state.cell;
  // Kept together with the cell, so that an unchanged key does not cause another lookup.
  fresh.cell_key = state.cell_key;
  state = fresh;
}

// The project numbers its blends differently from Blend: 1 is Multiply here but Mix there, so a
// plain cast would be wrong. An unknown number gives None.
Blend blend_of_part(int blend_type) {
  switch (blend_type) {
    case -1: return Blend::NoStates;
    case 0: return Blend::Mix;
    case 1: return Blend::Multiply;
    case 2: return Blend::Add;
    case 3: return Blend::Subtract;
    default: return Blend::None;
  }
}

// Mirrors about the origin; to mirror about another line, the quad must be moved there first and
// back afterwards.
const math::Matrix mirror_x = math::Matrix::scaling({-1, 1, 1});
const math::Matrix mirror_y = math::Matrix::scaling({1, -1, 1});

}  // namespace

// Does nothing until the frame changes. All attributes are read before any part is composed, and
// one pass over the parts then suffices, since a child reads its parent's finished matrix, alpha
// and hiding.
void CArticulated::EvaluateFrame() {
  if (!frame_changed_ || parts_.empty()) return;
  frame_changed_ = false;
  for (part_state_t& state : parts_) EvaluateAttributes(state);
  for (part_state_t& state : parts_) ComposePart(state);  // Parents come first.
  SortParts();
  // Tells the later steps that vertices and colours no longer match the parts.
  parts_changed_ = colours_changed_ = true;
}

void CArticulated::EvaluateAttributes(part_state_t& state) {
  using project::bool_at;
  using project::float_at;
  clear_attributes(state);
  // A part that the animation does not move stays at the defaults, with the cell it had.
  if (!state.anime) return;
  for (const project::attribute_t& attribute : state.anime->attributes) {
    const project::span_t span = project::span_at(attribute, frame_);
    switch (attribute.kind) {
      case attribute_kind_t::cell:
        // The lookup runs when another key takes over, not on every frame. It is given the
        // previous cell map along with the key.
        if (state.cell_key != span.key) {
          state.cell_key = span.key;
          std::tie(state.cell_map, state.cell) =
              project_->find_cell(*current_.pack, state.cell_map, std::get<project::cell_key_t>(span.key->value));
        }
        break;
      case attribute_kind_t::position_x: state.position.x = float_at(span); break;
      // The project's y points up and the model's points down, so a key of 30 becomes -30.
      case attribute_kind_t::position_y: state.position.y = -float_at(span); break;
      case attribute_kind_t::position_z: state.position.z = float_at(span); break;
      case attribute_kind_t::rotation_x: state.rotation.x = float_at(span) * to_radians_reversed; break;
      case attribute_kind_t::rotation_y: state.rotation.y = float_at(span) * to_radians_reversed; break;
      case attribute_kind_t::rotation_z: state.rotation.z = float_at(span) * to_radians_reversed; break;
      case attribute_kind_t::scale_x: state.scale.x = float_at(span); break;
      case attribute_kind_t::scale_y: state.scale.y = float_at(span); break;
      case attribute_kind_t::alpha: state.alpha = float_at(span); break;
      case attribute_kind_t::priority: state.priority = float_at(span); break;
      case attribute_kind_t::flip_h: state.flip_h = bool_at(span); break;
      case attribute_kind_t::flip_v: state.flip_v = bool_at(span); break;
      case attribute_kind_t::hide: state.hidden = bool_at(span); break;
      case attribute_kind_t::colour_blend: state.colour_blend = project::colour_blend_at(span); break;
      case attribute_kind_t::vertex: state.vertex_offsets = deformation_at(span); break;
      case attribute_kind_t::pivot_x: state.pivot.x = float_at(span); break;
      case attribute_kind_t::pivot_y: state.pivot.y = float_at(span); break;
      case attribute_kind_t::anchor_x: state.anchor.x = float_at(span); break;
      case attribute_kind_t::anchor_y: state.anchor.y = -float_at(span); break;
      case attribute_kind_t::size_x: state.size.x = float_at(span); break;
      case attribute_kind_t::size_y: state.size.y = float_at(span); break;
      case attribute_kind_t::image_flip_h: state.image_flip_h = bool_at(span); break;
      case attribute_kind_t::image_flip_v: state.image_flip_v = bool_at(span); break;
      case attribute_kind_t::uv_move_x: state.uv_move.x = float_at(span); break;
      case attribute_kind_t::uv_move_y: state.uv_move.y = float_at(span); break;
      case attribute_kind_t::uv_rotation: state.uv_rotation = float_at(span) * to_radians_reversed; break;
      case attribute_kind_t::uv_scale_x: state.uv_scale.x = float_at(span); break;
      case attribute_kind_t::uv_scale_y: state.uv_scale.y = float_at(span); break;
      case attribute_kind_t::bounding_radius: state.bounding_radius = float_at(span); break;
      // These kinds leave the part's state alone.
      case attribute_kind_t::user_data:
      case attribute_kind_t::instance:
      case attribute_kind_t::effect: break;
    }
  }
}

// Builds the part's matrices, inherited alpha and hiding, corners and texture coordinates from its
// attributes. The parent must have been composed in the same pass, or the part would follow last
// frame's parent.
void CArticulated::ComposePart(part_state_t& state) {
  const part_state_t* parent = state.parent >= 0 ? &parts_[state.parent] : nullptr;
  // Matrices apply from left to right: scale, rotation, position, then the parent. A child at x 10
  // under an unrotated parent at x 100 with scale 2 lands at 10 * 2 + 100 = 120.
  state.node = math::Matrix::scaling({state.scale.x, state.scale.y, 1}) *
               math::Matrix::rotation_yaw_pitch_roll(state.rotation.y, state.rotation.x, state.rotation.z) *
               math::Matrix::translation(state.position);
  if (parent) state.node *= parent->node;

  const math::Vector2 cell_size = state.cell ? math::Vector2{static_cast<float>(state.cell->rect.width()),
                                                             static_cast<float>(state.cell->rect.height())}
                                             : math::Vector2{};
  // NaN means that no key set the size, and each axis decides alone: a width key of 40 on a 32 by
  // 64 cell gives 40 by 64.
  const float w = std::isnan(state.size.x) ? cell_size.x : state.size.x;
  const float h = std::isnan(state.size.y) ? cell_size.y : state.size.y;
  const math::Vector2 cell_pivot = state.cell ? state.cell->pivot : math::Vector2{};

  math::Matrix quad;
  if (state.image_flip_h) {
    // Mirrors the picture about its own middle, before the pivot is applied, so the quad keeps its
    // place: with w 32, x 0 goes to -16, 16 and then 32.
    quad *= math::Matrix::translation({-w / 2, 0, 0}) * mirror_x * math::Matrix::translation({w / 2, 0, 0});
  }
  if (state.image_flip_v) {
    quad *= math::Matrix::translation({0, -h / 2, 0}) * mirror_y * math::Matrix::translation({0, h / 2, 0});
  }
  // Moves the pivot to the origin. With both pivots 0 a 32 by 64 quad shifts by -16 and -32 and is
  // centred; a cell pivot of 0.5, 0.5 puts its right-top corner there.
  quad *= math::Matrix::translation(
      {-w * (state.pivot.x + 0.5f + cell_pivot.x), -h * (0.5f - cell_pivot.y - state.pivot.y), 0});
  // Unlike the image flips, these come after the pivot and mirror about it: a quad from -32 to 0
  // moves to 0 to 32.
  if (state.flip_h) quad *= mirror_x;
  if (state.flip_v) quad *= mirror_y;
  state.quad = quad * state.node;

  state.blend = blend_of_part(state.part->blend);
  // Alpha multiplies down the tree: 0.5 under a parent of 0.5 gives 0.25.
  state.final_alpha = state.alpha * (parent ? parent->final_alpha : 1);
  // An inheriting part takes its parent's hiding in place of its own: its own keys then show nothing.
  const bool inherits_hiding = parent && state.part->hide_inheritance > 0.5f;
  state.final_hidden = inherits_hiding ? parent->final_hidden : state.hidden;

  // The corner order must match the texture coordinates below and the index tables of the draw.
  std::array<math::Vector3, 5> corners{{{0, 0, 0}, {w, 0, 0}, {0, h, 0}, {w, h, 0}, {w / 2, h / 2, 0}}};
  state.five_vertices = state.vertex_offsets.has_value();
  if (state.five_vertices) {
    math::Vector3 sum;
    for (size_t corner = 0; corner < 4; ++corner) {
      // The offsets are written with y up, as positions are; the quad's y points down.
      corners[corner] += math::Vector3{(*state.vertex_offsets)[corner].x, -(*state.vertex_offsets)[corner].y, 0};
      sum += corners[corner];
    }
    const math::Vector3 centre = sum / 4;
    // The centre follows the moved corners: on a 100 by 100 quad, pulling the left-top corner 40
    // to the right puts it at x 240 / 4 = 60. If the average is not finite, the undeformed middle
    // stays.
    if (std::isfinite(centre.x) && std::isfinite(centre.y)) corners[4] = centre;
  }
  for (size_t corner = 0; corner < 5; ++corner)
    state.local[corner] = math::transform_coord(corners[corner], state.quad);

  // Without a cell there is no picture to map, and drawable() rejects the part.
  if (!state.cell) return;
  const math::Vector2 scale = project_->cell_maps[state.cell_map].scale;
  const math::Rect& rect = state.cell->rect;
  // The scale turns texture pixels into coordinates: with a scale of 1 / 256, pixel 64 becomes
  // 0.25.
  const float left = static_cast<float>(rect.left) * scale.x;
  const float right = static_cast<float>(rect.right) * scale.x;
  const float top = static_cast<float>(rect.top) * scale.y;
  const float bottom = static_cast<float>(rect.bottom) * scale.y;
  // A rotated cell is stored a quarter turn counter-clockwise, so the picture's top edge runs up
  // the left side of its rectangle.
  const std::array<math::Vector2, 4> uv =
      state.cell->rotated ? std::array<math::Vector2, 4>{{{left, bottom}, {left, top}, {right, bottom}, {right, top}}}
                          : std::array<math::Vector2, 4>{{{left, top}, {right, top}, {left, bottom}, {right, bottom}}};
  for (size_t corner = 0; corner < 4; ++corner) {
    state.vertices[corner].u = uv[corner].x;
    state.vertices[corner].v = uv[corner].y;
  }
  state.vertices[4].u = (left + right) / 2;
  state.vertices[4].v = (top + bottom) / 2;
}

void CArticulated::SortParts() {
  // With fewer than two parts, or in another sort mode, the draw list stays as it is.
  if (parts_.size() < 2) return;
  const project::sort_mode_t mode = SettingsOf(current_).sort_mode;
  if (mode != project::sort_mode_t::priority && mode != project::sort_mode_t::z) return;
  value_pool_t::values_t keys = value_pool().take();
  for (int index = 0; index < static_cast<int>(parts_.size()); ++index) {
    const part_state_t& state = parts_[index];
    // Row 3 of the matrix holds the translation, so this is the part's z in the model with its
    // parents' included.
    const float key = mode == project::sort_mode_t::priority ? state.priority : state.node.m[3][2];
    keys.emplace_back(key, index);
  }
  // Ascending, so the greatest key is drawn last, in front. Ties keep the order of the parts:
  // priorities 5, 0, 5 give the list 1, 0, 2.
  std::ranges::stable_sort(keys, {}, &std::pair<float, int>::first);
  // Overwrites in place without growing the list, which must already hold one entry per part.
  std::ranges::transform(keys, draw_list_.begin(), &std::pair<float, int>::second);
  value_pool().give_back(std::move(keys));
}

}  // namespace articulated
