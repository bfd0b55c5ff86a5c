#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector.h"

// An articulated project as the animation editor saves it: the project file (.sspj) lists its cell maps (.ssce) and
// animation packs (.ssae). Texts are kept as the files write them, in UTF-8. docs/formats/articulated.md describes
// the files.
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
  effect,
};
constexpr size_t attribute_kind_count = 33;

/// The four letters by which the files name the kind ("POSX").
std::string_view tag_of(attribute_kind_t kind);
std::optional<attribute_kind_t> kind_of_tag(std::string_view tag);

/// How a key's value leads to the next key's. A key that names none, or an unknown one, holds.
enum class interpolation_t : int { none = 0, linear, hermite, bezier, acceleration, deceleration };

/// The handles of a curved key: frames and value offsets from this key, and from the next key.
struct curve_t {
  float start_time = 0, start_value = 0;
  float end_time = 0, end_value = 0;
};

struct cell_key_t {
  int map_id = -1;  ///< Into the pack's list of cell maps.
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

/// The four corner offsets of a deformed quad, in pixels as the file gives them: LT, RT, LB, RB.
using vertex_offsets_t = std::array<math::Vector2, 4>;

/// The fields of a user data, instance or effect key, by name, as the file writes them; the model passes them over.
using record_t = std::vector<std::pair<std::string, std::string>>;

using key_value_t = std::variant<float, bool, cell_key_t, colour_blend_t, vertex_offsets_t, record_t>;

struct keyframe_t {
  int time = 0;  ///< Frames.
  interpolation_t interpolation = interpolation_t::none;
  curve_t curve;
  key_value_t value;
};

struct attribute_t {
  attribute_kind_t kind = attribute_kind_t::user_data;
  std::vector<keyframe_t> keys;  ///< By ascending time; never empty.
};

struct part_anime_t {
  std::string part;
  int part_index = -1;  ///< Of the pack's part of that name; -1 when it has none.
  std::vector<attribute_t> attributes;
};

enum class sort_mode_t : int { invalid = -1, priority = 0, z = 1 };

struct settings_t {
  int fps = 30;
  int frame_count = 0;
  sort_mode_t sort_mode = sort_mode_t::priority;
  math::Size canvas_size;
  math::Vector2 pivot;  ///< Of the canvas, from its centre in parts of its size; y up.
};

struct label_t {
  std::string name;
  int time = 0;
};

struct animation_t {
  std::string name;
  std::optional<settings_t> settings;  ///< Else the pack's.
  std::vector<label_t> labels;
  std::vector<part_anime_t> part_animes;
};

enum class part_type_t : int { invalid = -1, null = 0, normal = 1, text = 2, instance = 3, effect = 4 };
enum class bounds_type_t : int { invalid = -1, none = 0, quad, aabb, circle, circle_smin, circle_smax };
enum class inherit_type_t : int { invalid = -1, parent = 0, self = 1 };

struct part_t {
  std::string name;
  int index = 0;
  int parent = -1;  ///< -1 for a root; else an earlier part.
  part_type_t type = part_type_t::invalid;
  bounds_type_t bounds = bounds_type_t::invalid;
  inherit_type_t inherit_type = inherit_type_t::invalid;
  std::array<float, attribute_kind_count> inherit_rates;  ///< Its own table, by kind.
  /// Of the table that the part uses, its own or the one its parent uses: above 0.5 a hidden parent hides it.
  float hide_inheritance = 1;
  int blend = -1;  ///< -1 none, 0 mix, 1 multiply, 2 add, 3 subtract.
  bool shown_in_editor = true, locked = false;
  std::string ref_anime_pack, ref_anime;  ///< What an instance part plays.
  std::string ref_effect, colour_label;
};

struct anime_pack_t {
  std::string file_name;  ///< As the project lists it.
  std::string name;
  settings_t settings;
  std::vector<part_t> parts;                ///< By index.
  std::vector<std::string> cell_map_files;  ///< As the pack lists them, spelt as the project does.
  std::vector<int> cell_maps;  ///< The project's maps of those that it has, in the pack's order: CELL keys count in it.
  std::vector<animation_t> animations;
};

struct cell_t {
  std::string name;
  math::Rect rect;      ///< In image pixels.
  math::Vector2 pivot;  ///< From the centre, in parts of the size; y up.
  bool rotated = false;
};

enum class wrap_mode_t : int { invalid = -1, clamp = 0, repeat = 1, mirror = 2 };
enum class filter_mode_t : int { invalid = -1, nearest = 0, linear = 1 };

struct cell_map_t {
  std::string file_name;  ///< As the project lists it, which is what identifies the map.
  std::string name;       ///< Its own, which need not be unique.
  std::string image;      ///< From the project's image folder.
  math::Size pixel_size;
  bool overrides_texture_settings = false;
  wrap_mode_t wrap_mode = wrap_mode_t::invalid;
  filter_mode_t filter_mode = filter_mode_t::invalid;
  std::vector<cell_t> cells;

  const cell_t* find_cell(std::string_view name) const;
};

struct project_settings_t {
  std::string anime_folder, cell_map_folder, image_folder;  ///< From the project's folder; empty is that folder.
  wrap_mode_t wrap_mode = wrap_mode_t::invalid;
  filter_mode_t filter_mode = filter_mode_t::invalid;
  bool dont_use_matrix_for_transform = false;
  bool root_part_function_as_ver4 = false;
};

/// What the project file itself holds.
struct project_file_t {
  std::string name;
  project_settings_t settings;
  std::vector<std::string> cell_map_files, anime_pack_files, effect_files;
};

struct project_t {
  project_file_t file;
  std::vector<cell_map_t> cell_maps;  ///< In the project's order.
  std::vector<anime_pack_t> packs;
};

/// A fault of a file, at the line of its element.
struct format_error_t {
  int line = 0;
  std::string text;
};

// Read one file each; they throw `format_error_t`. A pack's parts and its animations' part bindings are checked and
// resolved here; its cell maps are resolved when the project is put together.
project_file_t read_project_file(std::string_view xml);
cell_map_t read_cell_map(std::string_view xml);
anime_pack_t read_anime_pack(std::string_view xml);

}  // namespace articulated::project
