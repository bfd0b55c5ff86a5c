/*
 * Turns one XML text that holds cell maps and animation packs inline into the project model.
 * `parse_project` parses the document and walks the children of <project>; each kind of element
 * has a function that builds its struct and calls the functions for the elements nested in it.
 * Values come from XML attributes: a missing one takes a fallback, while a malformed one calls
 * `fail`. That exception passes through all the builders to `parse_project`, which drops the
 * half-built project and returns the text as the error.
 */
#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "field/articulated/project/project.h"

namespace articulated::project {
namespace {

using tinyxml2::XMLElement;

struct attribute_name_t {
  std::string_view name;
  attribute_kind_t kind;
};

// `attribute_of` looks names up here and silently skips an attribute whose name is not listed, so
// a new kind needs a row before its keys are read.
constexpr attribute_name_t attribute_names[] = {
    {"cell", attribute_kind_t::cell},
    {"position_x", attribute_kind_t::position_x},
    {"position_y", attribute_kind_t::position_y},
    {"position_z", attribute_kind_t::position_z},
    {"rotation_x", attribute_kind_t::rotation_x},
    {"rotation_y", attribute_kind_t::rotation_y},
    {"rotation_z", attribute_kind_t::rotation_z},
    {"scale_x", attribute_kind_t::scale_x},
    {"scale_y", attribute_kind_t::scale_y},
    {"alpha", attribute_kind_t::alpha},
    {"priority", attribute_kind_t::priority},
    {"flip_h", attribute_kind_t::flip_h},
    {"flip_v", attribute_kind_t::flip_v},
    {"hide", attribute_kind_t::hide},
    {"colour_blend", attribute_kind_t::colour_blend},
    {"vertex", attribute_kind_t::vertex},
    {"pivot_x", attribute_kind_t::pivot_x},
    {"pivot_y", attribute_kind_t::pivot_y},
    {"anchor_x", attribute_kind_t::anchor_x},
    {"anchor_y", attribute_kind_t::anchor_y},
    {"size_x", attribute_kind_t::size_x},
    {"size_y", attribute_kind_t::size_y},
    {"image_flip_h", attribute_kind_t::image_flip_h},
    {"image_flip_v", attribute_kind_t::image_flip_v},
    {"uv_move_x", attribute_kind_t::uv_move_x},
    {"uv_move_y", attribute_kind_t::uv_move_y},
    {"uv_rotation", attribute_kind_t::uv_rotation},
    {"uv_scale_x", attribute_kind_t::uv_scale_x},
    {"uv_scale_y", attribute_kind_t::uv_scale_y},
    {"bounding_radius", attribute_kind_t::bounding_radius},
    {"user_data", attribute_kind_t::user_data},
    {"instance", attribute_kind_t::instance},
};

// The same order as the corners of `colour_blend_t` and `vertex_offsets_t`. The names are also
// passed to tinyxml2 through `data()`, which works because each view covers a whole literal and so
// ends in a null character.
constexpr std::string_view corner_names[] = {"LT", "RT", "LB", "RB"};

/// Thrown inside the reader; `parse_project` turns it into the error text.
struct format_error_t {
  std::string text;
};

[[noreturn]] void fail(std::string text) { throw format_error_t{std::move(text)}; }

// The view points into the document and must be copied to outlive it. An attribute that is present
// but empty gives an empty text, not the fallback.
std::string_view text_of(const XMLElement& element, const char* name, std::string_view fallback = {}) {
  const char* value = element.Attribute(name);
  return value ? std::string_view(value) : fallback;
}

// tinyxml2 leaves `value` alone when the attribute is missing, so the fallback set beforehand is
// returned. The same holds for `float_of` and `bool_of`.
int int_of(const XMLElement& element, const char* name, int fallback) {
  int value = fallback;
  if (element.QueryIntAttribute(name, &value) == tinyxml2::XML_WRONG_ATTRIBUTE_TYPE) {
    fail(fmt::format("\"{}\" of <{}> is no whole number", name, element.Name()));
  }
  return value;
}

float float_of(const XMLElement& element, const char* name, float fallback) {
  float value = fallback;
  if (element.QueryFloatAttribute(name, &value) == tinyxml2::XML_WRONG_ATTRIBUTE_TYPE) {
    fail(fmt::format("\"{}\" of <{}> is no number", name, element.Name()));
  }
  return value;
}

bool bool_of(const XMLElement& element, const char* name, bool fallback) {
  bool value = fallback;
  if (element.QueryBoolAttribute(name, &value) == tinyxml2::XML_WRONG_ATTRIBUTE_TYPE) {
    fail(fmt::format("\"{}\" of <{}> is neither true nor false", name, element.Name()));
  }
  return value;
}

// A missing attribute and an unknown word are treated differently: the first gives the fallback,
// the second fails. Words are compared exactly, so "Mix" does not match "mix".
template <class Enum, size_t N>
Enum choice_of(const XMLElement& element, const char* name, const std::pair<std::string_view, Enum> (&choices)[N],
               Enum fallback) {
  const char* value = element.Attribute(name);
  if (!value) return fallback;
  for (const auto& [word, choice] : choices) {
    if (word == value) return choice;
  }
  fail(fmt::format("\"{}\" of <{}> cannot be \"{}\"", name, element.Name(), value));
}

// Visits direct children in document order and skips those of other names. The order matters to
// callers that number what they read, such as `pack_of` with its parts.
template <class Visit>
void for_each_child(const XMLElement& parent, const char* name, Visit&& visit) {
  for (const XMLElement* child = parent.FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
    visit(*child);
  }
}

/// Eight hexadecimal digits, or a whole number: AARRGGBB.
uint32_t argb_of(std::string_view text) {
  uint32_t value = 0;
  // Length decides the base. "FF8000FF" is hexadecimal, and so is "10000000", although it could
  // pass for a decimal number; "4294967295" has ten digits and is read as decimal, giving
  // FFFFFFFF.
  const bool hexadecimal = text.size() == 8 && std::ranges::all_of(text, [](char c) { return std::isxdigit(c); });
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, hexadecimal ? 16 : 10);
  // Checking the end refuses trailing characters, and the error code covers empty texts and
  // numbers beyond 32 bits.
  if (error != std::errc{} || end != text.data() + text.size()) fail(fmt::format("\"{}\" is no colour", text));
  return value;
}

// Alpha is in the top byte of the number but last in `rgba`. "FF8000FF" gives red 128 / 255, about
// 0.5, green 0, blue 1 and alpha 1. A missing colour is opaque white at full rate.
colour_rate_t colour_rate_of(const XMLElement& element) {
  const uint32_t argb = argb_of(text_of(element, "rgba", "FFFFFFFF"));
  const auto channel = [argb](int shift) { return static_cast<float>(argb >> shift & 0xFF) / 255; };
  return {.rgba = {channel(16), channel(8), channel(0), channel(24)}, .rate = float_of(element, "rate", 1)};
}

// These numbers are those of `colour_blend_t::blend_type`. Parts number the same words differently
// in `part_blend_names`: "mul" is 4 here and 1 there.
constexpr std::pair<std::string_view, int> blend_type_names[] = {{"mix", 1}, {"mul", 4}, {"add", 2}, {"sub", 3}};
constexpr std::pair<std::string_view, blend_target_t> target_names[] = {{"whole", blend_target_t::whole},
                                                                        {"vertex", blend_target_t::vertex}};

colour_blend_t colour_blend_of(const XMLElement& key) {
  colour_blend_t blend{.target = choice_of(key, "target", target_names, blend_target_t::whole),
                       .blend_type = choice_of(key, "blendType", blend_type_names, 1)};
  // A whole colour is copied to all four corners, so code that reads the corners need not look at
  // the target first.
  if (blend.target == blend_target_t::whole) {
    const XMLElement* colour = key.FirstChildElement("color");
    if (!colour) fail("a whole colour blend has no <color>");
    blend.corners.fill(colour_rate_of(*colour));
    return blend;
  }
  // A vertex blend must name every corner; there is no fallback colour for one that is left out.
  for (size_t corner = 0; corner < 4; ++corner) {
    const XMLElement* element = key.FirstChildElement(corner_names[corner].data());
    if (!element) fail(fmt::format("a vertex colour blend has no <{}>", corner_names[corner]));
    blend.corners[corner] = colour_rate_of(*element);
  }
  return blend;
}

// Unlike a vertex colour blend, a missing corner is no fault here and keeps its default offset. A
// corner that is present may leave out x or y, which then counts as 0.
vertex_offsets_t vertex_offsets_of(const XMLElement& key) {
  vertex_offsets_t offsets;
  for (size_t corner = 0; corner < 4; ++corner) {
    if (const XMLElement* element = key.FirstChildElement(corner_names[corner].data())) {
      offsets[corner] = {float_of(*element, "x", 0), float_of(*element, "y", 0)};
    }
  }
  return offsets;
}

// Decides for `value_of` which kinds hold a bool; a new on-off kind must be added here or its keys
// are read as numbers.
bool is_boolean(attribute_kind_t kind) {
  using enum attribute_kind_t;
  return kind == flip_h || kind == flip_v || kind == hide || kind == image_flip_h || kind == image_flip_v;
}

// The kind alone settles which alternative of `key_value_t` a key holds, so the keys of one
// attribute all hold the same one.
key_value_t value_of(const XMLElement& key, attribute_kind_t kind) {
  switch (kind) {
    case attribute_kind_t::cell: return cell_key_t{std::string(text_of(key, "map")), std::string(text_of(key, "cell"))};
    case attribute_kind_t::colour_blend: return colour_blend_of(key);
    case attribute_kind_t::vertex: return vertex_offsets_of(key);
    default:
      // Two separate returns keep the types apart: a conditional expression over both would turn
      // the bool into a float, and the variant would hold the wrong alternative.
      if (is_boolean(kind)) return bool_of(key, "value", false);
      return float_of(key, "value", 0);
  }
}

// The numbers stand in the order start time, start value, end time, end value: "5 0.5 -5 0" starts
// 5 frames after this key and ends 5 frames before the next one. Without the attribute all four
// are 0.
curve_t curve_of(const XMLElement& key) {
  curve_t curve;
  const char* text = key.Attribute("curve");
  if (!text) return curve;
  if (std::sscanf(text, "%f %f %f %f", &curve.start_time, &curve.start_value, &curve.end_time, &curve.end_value) != 4) {
    fail(fmt::format("\"curve\" must be four numbers, not \"{}\"", text));
  }
  return curve;
}

constexpr std::pair<std::string_view, interpolation_t> interpolation_names[] = {
    {"hold", interpolation_t::hold}, {"linear", interpolation_t::linear}, {"bezier", interpolation_t::bezier}};

// Nothing is returned for a kind that the table does not list, and `animation_of` then leaves the
// attribute out without an error.
std::optional<attribute_t> attribute_of(const XMLElement& element) {
  const std::string_view name = text_of(element, "kind");
  const auto known = std::ranges::find(attribute_names, name, &attribute_name_t::name);
  if (known == std::end(attribute_names)) return std::nullopt;
  attribute_t attribute{.kind = known->kind};
  for_each_child(element, "key", [&](const XMLElement& key) {
    attribute.keys.push_back(
        {.time = int_of(key, "time", 0),
         .interpolation = choice_of(key, "interpolation", interpolation_names, interpolation_t::linear),
         .curve = curve_of(key),
         .value = value_of(key, attribute.kind)});
  });
  // Keys may come in any order in the file, but the model promises ascending time. The sort is
  // stable, so keys at times 10, 0, 10 become 0, 10, 10 with the two at 10 still in file order.
  std::ranges::stable_sort(attribute.keys, {}, &keyframe_t::time);
  return attribute;
}

constexpr std::pair<std::string_view, sort_mode_t> sort_names[] = {{"priority", sort_mode_t::priority},
                                                                   {"z", sort_mode_t::z}};

// Each of the three values falls back by itself. An animation that gives only frames="30" in a
// pack of 60 frames a second gets 30 frames at 60, with the pack's sort mode.
settings_t settings_of(const XMLElement& element, const settings_t& fallback) {
  settings_t settings{.fps = int_of(element, "fps", fallback.fps),
                      .frame_count = int_of(element, "frames", fallback.frame_count),
                      .sort_mode = choice_of(element, "sort", sort_names, fallback.sort_mode)};
  // The checks run on the merged values. The rate must be above zero, while a length of zero
  // frames is accepted and is also the default.
  if (settings.fps <= 0) fail(fmt::format("<{}> plays at {} frames a second", element.Name(), settings.fps));
  if (settings.frame_count < 0) fail(fmt::format("<{}> has {} frames", element.Name(), settings.frame_count));
  return settings;
}

animation_t animation_of(const XMLElement& element, const settings_t& pack_settings) {
  animation_t animation{.name = std::string(text_of(element, "name"))};
  // Settings are stored only when the element gives at least one of the three; otherwise they stay
  // empty, which tells users of the model to take the pack's.
  if (element.Attribute("fps") || element.Attribute("frames") || element.Attribute("sort")) {
    animation.settings = settings_of(element, pack_settings);
  }
  for_each_child(element, "partanime", [&](const XMLElement& part_element) {
    // The reference stays valid during the nested walk because that walk adds to `part.attributes`
    // and never to `part_animes`, whose growth could move the element.
    part_anime_t& part = animation.part_animes.emplace_back(part_anime_t{std::string(text_of(part_element, "part"))});
    for_each_child(part_element, "attribute", [&](const XMLElement& attribute_element) {
      if (auto attribute = attribute_of(attribute_element)) part.attributes.push_back(std::move(*attribute));
    });
  });
  return animation;
}

constexpr std::pair<std::string_view, int> part_blend_names[] = {
    {"none", -1}, {"mix", 0}, {"mul", 1}, {"add", 2}, {"sub", 3}};
constexpr std::pair<std::string_view, part_type_t> part_type_names[] = {{"null", part_type_t::null},
                                                                        {"normal", part_type_t::normal}};

/// Every parent must be another part of the pack, and following parents must reach a root.
void check_parents(const anime_pack_t& pack) {
  // The range check must finish for every part first, since the walk below indexes `parts` with
  // each parent it meets. A parent may come later in the file than its child.
  const int count = static_cast<int>(pack.parts.size());
  for (const part_t& part : pack.parts) {
    if (part.parent < -1 || part.parent >= count) {
      fail(fmt::format("part \"{}\" has the parent {}, outside the pack", part.name, part.parent));
    }
  }
  for (const part_t& part : pack.parts) {
    int steps = 0;
    // A chain without a loop takes fewer steps than there are parts, so more steps than parts
    // proves a loop. With two parts that name each other, the third step exceeds the count of 2
    // and fails; a part that names itself is caught the same way.
    for (int parent = part.parent; parent >= 0; parent = pack.parts[parent].parent) {
      if (++steps > count) fail(fmt::format("part \"{}\" is its own ancestor", part.name));
    }
  }
}

// The order matters: settings come first because animations fall back to them, and the parents are
// checked once all parts are known. The pack's own settings fall back to the defaults of
// `settings_t`: 30 frames a second, no frames, sorted by priority.
anime_pack_t pack_of(const XMLElement& element) {
  anime_pack_t pack{.name = std::string(text_of(element, "name")), .settings = settings_of(element, {})};
  for_each_child(element, "part", [&](const XMLElement& part) {
    // The index is the size before the part is added, so the first part is 0. The `parent` numbers
    // in the file count in this same order.
    pack.parts.push_back({.name = std::string(text_of(part, "name")),
                          .index = static_cast<int>(pack.parts.size()),
                          .parent = int_of(part, "parent", -1),
                          .type = choice_of(part, "type", part_type_names, part_type_t::normal),
                          .blend = choice_of(part, "blend", part_blend_names, 0),
                          .hide_inheritance = float_of(part, "hide_inheritance", 1)});
  });
  check_parents(pack);
  for_each_child(element, "animation", [&](const XMLElement& animation) {
    pack.animations.push_back(animation_of(animation, pack.settings));
  });
  return pack;
}

constexpr std::pair<std::string_view, wrap_mode_t> wrap_names[] = {
    {"clamp", wrap_mode_t::clamp}, {"repeat", wrap_mode_t::repeat}, {"mirror", wrap_mode_t::mirror}};
constexpr std::pair<std::string_view, filter_mode_t> filter_names[] = {{"nearest", filter_mode_t::nearest},
                                                                       {"linear", filter_mode_t::linear}};

// Giving either wrap or filter marks the map as overriding both. With wrap="repeat" alone the
// filter becomes linear, its fallback here, and the flag covers that as well.
cell_map_t cell_map_of(const XMLElement& element) {
  cell_map_t map{.name = std::string(text_of(element, "name")),
                 .image = std::string(text_of(element, "image")),
                 .pixel_size = {int_of(element, "width", 0), int_of(element, "height", 0)},
                 .overrides_texture_settings = element.Attribute("wrap") || element.Attribute("filter"),
                 .wrap_mode = choice_of(element, "wrap", wrap_names, wrap_mode_t::clamp),
                 .filter_mode = choice_of(element, "filter", filter_names, filter_mode_t::linear)};
  for_each_child(element, "cell", [&](const XMLElement& cell) {
    const int x = int_of(cell, "x", 0);
    const int y = int_of(cell, "y", 0);
    map.cells.push_back({.name = std::string(text_of(cell, "name")),
                         .rect = math::Rect::at({x, y}, {int_of(cell, "width", 0), int_of(cell, "height", 0)}),
                         .pivot = {float_of(cell, "pivot_x", 0), float_of(cell, "pivot_y", 0)},
                         .rotated = bool_of(cell, "rotated", false)});
  });
  return map;
}

}  // namespace

// On failure the result is empty and `error` says why; on success `error` is left as it was. The
// document lives until the return, which the views taken by the builders rely on.
std::optional<project_t> parse_project(std::string_view xml, std::string& error) {
  tinyxml2::XMLDocument document;
  if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    error = document.ErrorStr();
    return std::nullopt;
  }
  const XMLElement* root = document.FirstChildElement("project");
  if (!root) {
    error = "no <project>";
    return std::nullopt;
  }
  try {
    project_t project;
    // Maps and packs are gathered in separate passes, so the two may be mixed in the file; each
    // list keeps its own document order.
    for_each_child(*root, "cellmap", [&](const XMLElement& map) { project.cell_maps.push_back(cell_map_of(map)); });
    for_each_child(*root, "animepack", [&](const XMLElement& pack) { project.packs.push_back(pack_of(pack)); });
    return project;
  } catch (const format_error_t& failure) {
    error = failure.text;
    return std::nullopt;
  }
}

}  // namespace articulated::project
