/*
 * Converts a JSON model into a mesh file. Frames are read recursively, each with its placement, at
 * most one mesh and its children; animations follow, with their sounds collected separately by
 * animation name. The writer then gets the model and the sounds together.
 */
#include "assets/model.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "assets/text.h"
#include "formats/json.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"
#include "platform/math/convert.h"
#include "platform/math/quaternion.h"
#include "platform/mesh/loader/read_animations.h"

namespace assets {
namespace {

using formats::Json;
using math::Vector3;

constexpr double ticks_per_second = mesh::default_ticks_per_second;

/// Three numbers from `first` on, or one for all three.
Vector3 read_vector(const Json& json, size_t first = 0) {
  // A single number fills all three parts: 2 becomes 2, 2, 2. `first` applies to lists only, and a
  // list that is too short throws.
  if (json.is_number()) return Vector3{1, 1, 1} * json.get<float>();
  return {json.at(first), json.at(first + 1), json.at(first + 2)};
}

math::Quaternion to_rotation(Vector3 degrees) {
  // The JSON order is x, y, z, while the call takes yaw first, so y goes before x.
  return math::Quaternion::rotation_yaw_pitch_roll(math::to_radians(degrees.y), math::to_radians(degrees.x),
                                                   math::to_radians(degrees.z));
}

math::Matrix read_placement(const Json& json) {
  // Anything left out changes nothing: scale 1, no rotation, position at the origin.
  return to_matrix(math::Transformation{.scaling = read_vector(json.value("scale", Json(1))),
                                        .rotation = to_rotation(read_vector(json.value("rotation", Json(0)))),
                                        .translation = read_vector(json.value("position", Json(0)))});
}

/// "RRGGBB" or "AARRGGBB".
uint32_t read_color(const Json& json, const char* key, uint32_t otherwise) {
  if (!json.contains(key)) return otherwise;
  const std::string digits = json[key];
  const auto color = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
  // Six digits mean an opaque color: "FF8000" becomes 0xFFFF8000. Eight digits keep the alpha they
  // give.
  return digits.size() == std::string_view("RRGGBB").size() ? color | argb::alpha_mask : color;
}

mesh::Material read_material(const std::string& name, const Json& json) {
  const auto color = [&](const char* key, uint32_t otherwise) {
    return gfx::Color::from_argb(read_color(json, key, otherwise));
  };
  return {name,
          {color("diffuse", argb::white),
           {},
           color("specular", argb::black),
           color("emissive", argb::black),
           json.value("power", 0.0f)},
          json.value("texture", "")};
}

formats::Shape read_polygons(const Json& polygons) {
  formats::Shape shape;
  for (const Json& polygon : polygons) {
    std::vector<gfx::LitVertex> corners;
    for (const Json& corner : polygon) {
      // A corner is x, y, z or x, y, z, u, v. A list of four throws, since u needs its v.
      const bool has_uv = corner.size() > 3;
      corners.push_back(
          {read_vector(corner), {}, has_uv ? corner.at(3).get<float>() : 0, has_uv ? corner.at(4).get<float>() : 0});
    }
    shape.add_polygon(std::move(corners));
  }
  return shape;
}

formats::Shape read_shape(const Json& json) {
  const std::string kind = json.at("shape");
  const float radius = json.value("radius", 1.0f);
  const uint32_t segments = json.value("segments", formats::default_segments);
  if (segments < 3) throw std::runtime_error("a round shape needs three segments");
  if (kind == "box") return formats::box(read_vector(json.value("size", Json(1))));
  if (kind == "sphere") return formats::sphere(radius, segments);
  if (kind == "dome") return formats::dome(radius, segments);
  // A ring is a band of height 0, and a cone is a band whose top radius is 0 unless given.
  if (kind == "ring") return formats::band(json.at("inner_radius"), radius, 0, segments);
  if (kind == "cone")
    return formats::band(json.value("top_radius", 0.0f), radius, json.value("height", 1.0f), segments);
  if (kind == "polygons") return read_polygons(json.at("polygons"));
  throw std::runtime_error("unknown shape \"" + kind + '"');
}

mesh::MeshData read_mesh(const Json& shapes, const Json& materials) {
  mesh::MeshData data;
  formats::MeshBuilder builder;
  for (const Json& shape : shapes) {
    const std::string name = shape.at("material");
    // A material's place in the list is its subset. For a new name the search ends at the list's
    // size, which is just the place that the next line fills; a name used again finds its first
    // entry.
    const size_t subset = std::ranges::find(data.materials, name, &mesh::Material::name) - data.materials.begin();
    if (subset == data.materials.size()) data.materials.push_back(read_material(name, materials.at(name)));
    builder.add(read_shape(shape), read_placement(shape), subset, read_color(shape, "color", argb::white));
  }
  data.mesh = builder.finish();
  return data;
}

/// `mesh_count` numbers the meshes, since the game finds the names of a mesh's materials by the mesh's own name.
mesh::Frame read_frame(const Json& json, const Json& materials, int& mesh_count) {
  // The counter is shared by the whole tree, so mesh names are unique. A frame's own mesh is
  // numbered before those of its children, and a frame without shapes uses up no number.
  mesh::Frame frame{json.value("name", ""), read_placement(json), {}, {}};
  if (json.contains("shapes")) {
    frame.meshes.emplace_back(read_mesh(json["shapes"], materials)).name = "mesh" + std::to_string(mesh_count++);
  }
  for (const Json& child : json.value("frames", Json::array())) {
    frame.children.push_back(read_frame(child, materials, mesh_count));
  }
  return frame;
}

// Rows give seconds. Keys and sounds both round to whole ticks here, so equal times fall on the
// same tick.
uint32_t read_tick(const Json& row) { return math::round_to_even(row.at(0).get<double>() * ticks_per_second); }

mesh::FrameKeys read_keys(const std::string& frame, const Json& json) {
  mesh::FrameKeys keys{frame, {}, {}, {}};
  const auto read_rows = [&](const char* name, auto& list, auto convert) {
    for (const Json& row : json.value(name, Json::array())) {
      // A row is a time and then three numbers. The short form with one number doesn't work here,
      // as the row itself is a list.
      list.push_back({static_cast<double>(read_tick(row)), convert(read_vector(row, 1))});
    }
  };
  // The three lists are independent: each may have its own times or be empty.
  read_rows("scale", keys.scalings, std::identity());
  read_rows("rotation", keys.rotations, to_rotation);
  read_rows("position", keys.translations, std::identity());
  return keys;
}

mesh::Playback read_playback(const std::string& name) {
  if (name == "loop") return mesh::Playback::Loop;
  if (name == "once") return mesh::Playback::Once;
  if (name == "ping-pong") return mesh::Playback::PingPong;
  throw std::runtime_error("unknown playback \"" + name + '"');
}

mesh::AnimationSet read_animation(const Json& json) {
  std::vector<mesh::FrameKeys> frames;
  // The member names under "keys" are the names of the frames that move.
  for (const auto& [frame, keys] : json.at("keys").items()) frames.push_back(read_keys(frame, keys));
  mesh::AnimationSet set(json.at("name"), ticks_per_second, std::move(frames));
  set.set_playback(read_playback(json.value("playback", "loop")));
  return set;
}

}  // namespace

platform::Bytes convert_model(std::string_view source) {
  const Json json = formats::parse_json(source);

  int mesh_count = 0;
  mesh::Model model{read_frame(json, json.value("materials", Json::object()), mesh_count), {}};
  formats::MeshEvents events;
  for (const Json& animation : json.value("animations", Json::array())) {
    // The name is copied, so it stays valid while the list of animations grows.
    const std::string name = model.animations.emplace_back(read_animation(animation)).name();
    // A sound row is a time in seconds and a value that is passed on as it stands. An animation
    // without sounds gets no entry in `events`.
    for (const Json& row : animation.value("sounds", Json::array()))
      events[name].push_back({read_tick(row), 0, row.at(1)});
  }
  return convert_text(formats::write_mesh_file(model, events));
}

}  // namespace assets
