#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector.h"

// An articulated project as its file gives it: cell maps with their cells, and animation packs with their parts and
// key-framed animations. docs/formats/articulated.md describes the file.
namespace articulated::project {

/// The attributes that keys animate, in the order of their numbers.
enum class attribute_kind_t : int {
  cell = 0,
  position_x,
  position_y,
  position_z,
  rotation_x,
  rotation_y,
  rotation_z,
  scale_x,
  scale_y,
  alpha,
  priority,
  flip_h,
  flip_v,
  hide,
  colour_blend,
  vertex,
  pivot_x,
  pivot_y,
  anchor_x,
  anchor_y,
  size_x,
  size_y,
  image_flip_h,
  image_flip_v,
  uv_move_x,
  uv_move_y,
  uv_rotation,
  uv_scale_x,
  uv_scale_y,
  bounding_radius,
  user_data,
  instance,
};

/// How a key's value leads to the next key's.
enum class interpolation_t : int { hold = 0, linear = 1, bezier = 2 };

/// The handles of a curved key: frames and value offsets from this key, and from the next key.
struct curve_t {
  float start_time = 0, start_value = 0;
  float end_time = 0, end_value = 0;
};

struct cell_key_t {
  std::string map;  ///< Empty: the cell map in use.
  std::string name;
};

enum class blend_target_t : int { whole = 0, vertex = 1 };

struct colour_rate_t {
  std::array<float, 4> rgba{1, 1, 1, 1};  ///< Red, green, blue, alpha; each channel / 255.
  float rate = 1;
};

struct colour_blend_t {
  blend_target_t target = blend_target_t::whole;
  int blend_type = 1;                    ///< 1 mix, 4 multiply, 2 add, 3 subtract.
  std::array<colour_rate_t, 4> corners;  ///< LT, RT, LB, RB; a whole colour is in all four.
};

/// The four corner offsets of a deformed quad: LT, RT, LB, RB.
using vertex_offsets_t = std::array<math::Vector2, 4>;

using key_value_t = std::variant<float, bool, cell_key_t, colour_blend_t, vertex_offsets_t>;

struct keyframe_t {
  int time = 0;  ///< Frames.
  interpolation_t interpolation = interpolation_t::linear;
  curve_t curve;
  key_value_t value;
};

struct attribute_t {
  attribute_kind_t kind = attribute_kind_t::user_data;
  std::vector<keyframe_t> keys;  ///< By ascending time.

  /// The last key at or before the frame, or null.
  const keyframe_t* key_at(int frame) const;
  /// The key after that one, or null.
  const keyframe_t* next_key(const keyframe_t& key) const;
};

struct part_anime_t {
  std::string part;
  std::vector<attribute_t> attributes;
};

enum class sort_mode_t : int { priority = 0, z = 1 };

struct settings_t {
  int fps = 30;
  int frame_count = 0;
  sort_mode_t sort_mode = sort_mode_t::priority;
};

struct animation_t {
  std::string name;
  std::optional<settings_t> settings;  ///< Else the pack's.
  std::vector<part_anime_t> part_animes;
};

enum class part_type_t : int { null = 0, normal = 1 };

struct part_t {
  std::string name;
  int index = 0;
  int parent = -1;  ///< -1 for a root.
  part_type_t type = part_type_t::normal;
  int blend = 0;               ///< -1 none, 0 mix, 1 multiply, 2 add, 3 subtract, 4 none of the draw's.
  float hide_inheritance = 1;  ///< Above 0.5 a hidden parent hides the part.
};

struct anime_pack_t {
  std::string name;
  settings_t settings;
  std::vector<part_t> parts;  ///< By index.
  std::vector<animation_t> animations;
};

struct cell_t {
  std::string name;
  math::Rect rect;      ///< In image pixels.
  math::Vector2 pivot;  ///< From the centre, in parts of the size; y up.
  bool rotated = false;
};

enum class wrap_mode_t : int { clamp = 0, repeat = 1, mirror = 2 };
enum class filter_mode_t : int { nearest = 0, linear = 1 };

struct cell_map_t {
  std::string name;
  std::string image;  ///< From the project's folder.
  math::Size pixel_size;
  bool overrides_texture_settings = false;
  wrap_mode_t wrap_mode = wrap_mode_t::clamp;
  filter_mode_t filter_mode = filter_mode_t::linear;
  std::vector<cell_t> cells;

  const cell_t* find_cell(std::string_view name) const;
};

struct project_t {
  std::vector<cell_map_t> cell_maps;
  std::vector<anime_pack_t> packs;
};

/// Reads the text of a project file. On failure `error` says why.
std::optional<project_t> parse_project(std::string_view xml, std::string& error);

/// A value between two keys, `rate` of the way from `from` to `to`, which lie `frames` apart.
float interpolate(const keyframe_t& key, float rate, float from, float to, float frames);

}  // namespace articulated::project
