// The keys of an attribute: time, interpolation, curve and a value whose form the attribute's kind gives.

#include "field/articulated/project/key_values.h"

#include <fmt/format.h>

namespace articulated::project {
namespace {

using xml::XMLElement;

// Turns a key element into a keyframe_t. read_key takes the time and interpolation, reads a curve
// only where one is used, and leaves the value to value_of, which picks a reader by the
// attribute's kind. The type stored must be the one that the functions of keys.cpp fetch for that
// kind, since std::get throws on any other.
constexpr std::string_view corner_names[] = {"LT", "RT", "LB", "RB"};

constexpr std::pair<std::string_view, interpolation_t> interpolation_words[] = {
    {"none", interpolation_t::none},
    {"linear", interpolation_t::linear},
    {"hermite", interpolation_t::hermite},
    {"bezier", interpolation_t::bezier},
    {"acceleration", interpolation_t::acceleration},
    {"deceleration", interpolation_t::deceleration}};

constexpr std::pair<std::string_view, int> blend_type_words[] = {{"mix", 1}, {"mul", 4}, {"add", 2}, {"sub", 3}};
constexpr std::pair<std::string_view, blend_target_t> target_words[] = {{"whole", blend_target_t::whole},
                                                                        {"vertex", blend_target_t::vertex}};

// The element is dereferenced right after the test, so xml::fail must not return.
const XMLElement& required(const XMLElement& parent, const char* name) {
  const XMLElement* element = xml::field(parent, name);
  if (!element) xml::fail(parent, fmt::format("<{}> has no <{}>", parent.Name(), name));
  return *element;
}

bool is_boolean(attribute_kind_t kind) {
  using enum attribute_kind_t;
  return kind == flip_h || kind == flip_v || kind == hide || kind == image_flip_h || kind == image_flip_v;
}

// Kinds whose value is a list of named texts; for these alone a key may lack its value.
bool is_record(attribute_kind_t kind) {
  using enum attribute_kind_t;
  return kind == user_data || kind == instance || kind == effect;
}

colour_rate_t colour_rate_of(const XMLElement& element) {
  const XMLElement& rgba = required(element, "rgba");
  const uint32_t argb = xml::argb_of(rgba, rgba.GetText() ? rgba.GetText() : "");
  // Alpha is the top byte of the number but the last entry of rgba: 0x80FF0000 gives red 1, green
  // 0, blue 0 and alpha about 0.5.
  const auto channel = [argb](int shift) { return static_cast<float>(argb >> shift & 0xFF) / 255; };
  return {.rgba = {channel(16), channel(8), channel(0), channel(24)}, .rate = xml::float_field(element, "rate", 1)};
}

colour_blend_t colour_blend_of(const XMLElement& value) {
  colour_blend_t blend{.target = xml::choice_field(value, "target", target_words, blend_target_t::whole),
                       .blend_type = xml::choice_field(value, "blendType", blend_type_words, 1)};
  if (blend.target == blend_target_t::whole) {
    // The one colour fills all four corners, so colour_blend_at can mix a whole key with a vertex
    // key corner by corner.
    blend.corners.fill(colour_rate_of(required(value, "color")));
    return blend;
  }
  for (size_t corner = 0; corner < 4; ++corner) {
    // Each corner must be present here. data() serves as a C string because the names are literals
    // and end in a null.
    blend.corners[corner] = colour_rate_of(required(value, corner_names[corner].data()));
  }
  return blend;
}

vertex_offsets_t vertex_offsets_of(const XMLElement& value) {
  vertex_offsets_t offsets;
  for (size_t corner = 0; corner < 4; ++corner) {
    // A corner that is missing stays where it is, with offset (0, 0), unlike a missing corner
    // colour.
    const auto [x, y] = xml::pair_field(value, corner_names[corner].data(), {0, 0});
    offsets[corner] = {x, y};
  }
  return offsets;
}

record_t record_of(const XMLElement& value) {
  record_t fields;
  for (const XMLElement* field = value.FirstChildElement(); field; field = field->NextSiblingElement()) {
    // Fields keep their file order and may repeat a name; an empty one holds empty text.
    fields.emplace_back(field->Name(), field->GetText() ? field->GetText() : "");
  }
  return fields;
}

key_value_t value_of(const XMLElement& key, attribute_kind_t kind) {
  const XMLElement* value = xml::field(key, "value");
  if (!value) {
    if (is_record(kind)) return record_t{};
    xml::fail(key, "a key has no <value>");
  }
  const char* text = value->GetText();
  switch (kind) {
    case attribute_kind_t::cell:
      return cell_key_t{.map_id = xml::int_field(*value, "mapId", -1), .name = xml::text_field(*value, "name")};
    case attribute_kind_t::colour_blend: return colour_blend_of(*value);
    case attribute_kind_t::vertex: return vertex_offsets_of(*value);
    default:
      if (is_record(kind)) return record_of(*value);
      // Only the number 1 is true; 0, 2 or -1 give false.
      if (is_boolean(kind)) return xml::whole_number_of(*value, text ? text : "", tag_of(kind)) == 1;
      return xml::number_of(*value, text ? text : "", tag_of(kind));
  }
}

curve_t curve_of(const XMLElement& key) {
  const XMLElement* curve = xml::field(key, "curve");
  // A key may name a curved interpolation and yet have no curve; it then gets a default one.
  if (!curve) return {};
  const std::vector<float> numbers = xml::numbers_of(*curve, curve->GetText() ? curve->GetText() : "", 4, "curve");
  // The four entries are taken without a test of the size, so numbers_of has to deliver as many as
  // it was asked for.
  return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

keyframe_t read_key(const XMLElement& key, attribute_kind_t kind) {
  const char* time = key.Attribute("time");
  if (!time) xml::fail(key, "a key has no time");
  const char* interpolation = key.Attribute("ipType");
  keyframe_t frame{.time = xml::whole_number_of(key, time, "time")};
  for (const auto& [word, choice] : interpolation_words) {
    // A missing or unknown word leaves the interpolation at its initial value. The null test must
    // come first, as a string view cannot be compared with a null pointer.
    if (interpolation && word == interpolation) frame.interpolation = choice;
  }
  // These are the two kinds for which interpolate looks at the curve.
  if (frame.interpolation == interpolation_t::bezier || frame.interpolation == interpolation_t::hermite) {
    frame.curve = curve_of(key);
  }
  frame.value = value_of(key, kind);
  return frame;
}

}  // namespace articulated::project
