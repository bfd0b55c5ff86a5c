/*
 * Writes a model as the text of an ".x" file. `Writer` appends line after line to one string, and
 * nested blocks come from nested calls. The frames with their meshes go first, because the
 * animations refer to frames by name. Each animation set is followed by its own event table, if it
 * needs one. A name or string that can't be written throws, and the unfinished text is dropped.
 */
#include "formats/mesh_writer.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <iterator>
#include <stdexcept>

namespace formats {
namespace {

using mesh::Attribute;

// The text starts right behind the parenthesis, since the signature must be the first bytes of the
// file. The templates declare the event blocks, and `write_events` must keep to their order of
// members.
constexpr std::string_view preamble = R"(xof 0303txt 0032
template AnimationEvent { <46787184-A277-4CCB-B4FB-FA4ECA5676F6> DWORD tick; DWORD kind; DWORD value; }
template AnimationEvents {
  <46787183-A277-4CCB-B4FB-FA4ECA5676F6>
  STRING set; DWORD playback; DWORD count; array AnimationEvent events[count];
}
)";

// The values are the key types of the format and go into the file as numbers, so their order is
// fixed.
enum KeyKind { rotation_keys, scaling_keys, translation_keys };

// Names stand without quotes, so a space or a separator would end them early: "left arm" throws.
std::string_view checked(std::string_view name) {
  if (name.find_first_of(" \t\n{}[]<>;,\"#") == std::string_view::npos) return name;
  throw std::invalid_argument(fmt::format("\"{}\" can't be a name in a mesh", name));
}

/// A string runs to the next double quote, whatever stands between.
std::string string_of(std::string_view text) {
  if (text.find('"') == std::string_view::npos) return fmt::format("\"{}\"", text);
  throw std::invalid_argument(fmt::format("{} can't be a string in a mesh", text));
}

// The `#` keeps a decimal point in whole numbers. Every component brings its own semicolon, and
// callers add the one that closes the whole value.
std::string text(math::Vector2 v) { return fmt::format("{:#};{:#};", v.x, v.y); }
std::string text(math::Vector3 v) { return fmt::format("{:#};{:#};{:#};", v.x, v.y, v.z); }
std::string rgb(const gfx::Color& c) { return text(math::Vector3{c.r, c.g, c.b}); }
std::string rgba(const gfx::Color& c) { return fmt::format("{}{:#};", rgb(c), c.a); }
std::string text(const math::Matrix& matrix) {
  // The cast compiles only while a matrix is exactly 16 floats. They are written in their order in
  // memory.
  return fmt::format("{:#};", fmt::join(std::bit_cast<std::array<float, 16>>(matrix), ","));
}

std::string key_values(math::Vector3 v) { return fmt::format("3;{:#},{:#},{:#};", v.x, v.y, v.z); }
// The file takes w first and the conjugate of the rotation, hence the three signs.
std::string key_values(math::Quaternion q) { return fmt::format("4;{:#},{:#},{:#},{:#};", q.w, -q.x, -q.y, -q.z); }

class Writer {
 public:
  // Moves the text out, so this must be the last call on a writer.
  std::string take() { return std::move(text_); }

  void write_frame(const mesh::Frame& frame) {
    line("Frame {} {{", checked(frame.name));
    line("FrameTransformMatrix {{ {}; }}", text(frame.transform));
    for (const mesh::MeshData& data : frame.meshes) write_mesh(data);
    for (const mesh::Frame& child : frame.children) write_frame(child);
    line("}}");
  }

  void write_animation(const mesh::AnimationSet& set) {
    line("AnimTicksPerSecond {{ {:.0f}; }}", set.ticks_per_second());
    line("AnimationSet {} {{", checked(set.name()));
    for (const mesh::FrameKeys& keys : set.frames()) {
      // The inner braces hold a reference to a frame that is already written, not a new block.
      line("Animation {{ {{ {} }}", checked(keys.frame));
      write_keys(rotation_keys, keys.rotations);
      write_keys(scaling_keys, keys.scalings);
      write_keys(translation_keys, keys.translations);
      line("}}");
    }
    line("}}");
  }

  void write_events(const mesh::AnimationSet& set, const std::vector<MeshEvent>& events) {
    // A looping set without events needs no table. Any other playback is written even with no
    // events, as a count of 0.
    if (events.empty() && set.playback() == mesh::Playback::Loop) return;
    // The block stays open here: `array` adds the count and the events.
    line("AnimationEvents {{ {}; {};", string_of(set.name()), static_cast<uint32_t>(set.playback()));
    array(events.size(),
          [&](size_t i) { return fmt::format("{};{};{};", events[i].tick, events[i].kind, events[i].value); });
    line("}}");
  }

 private:
  template <class... Arguments>
  void line(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    fmt::format_to(std::back_inserter(text_), format, std::forward<Arguments>(arguments)...);
    text_ += '\n';
  }

  // Writes the count, then the elements with commas between them and a semicolon after the last.
  // Two elements "0.5;" become "2;", "0.5;," and "0.5;;". An empty list is just "0;".
  void array(size_t count, auto element) {
    line("{};", count);
    for (size_t i = 0; i < count; ++i) line("{}{}", element(i), i + 1 < count ? ',' : ';');
  }

  template <class T>
  void write_elements(mesh::Elements<T> elements) {
    array(elements.size(), [&](size_t i) { return text(elements[i]); });
  }

  void write_faces(const mesh::Mesh& mesh) {
    array(mesh.face_count(), [&](size_t face) { return fmt::format("3;{};", fmt::join(mesh.corners(face), ",")); });
  }

  void write_mesh(const mesh::MeshData& data) {
    line("Mesh {} {{", checked(data.name));
    // Positions and faces are the fixed members of a mesh and must come first, in this order. The
    // optional blocks follow.
    write_elements(data.mesh.read<Attribute::Position>());
    write_faces(data.mesh);
    write_attributes(data.mesh);
    write_materials(data);
    if (data.skin) {
      for (const mesh::Bone& bone : data.skin->bones()) write_bone(bone);
    }
    line("}}");
  }

  void write_attributes(const mesh::Mesh& mesh) {
    if (const auto normals = mesh.read<Attribute::Normal>(); !normals.empty()) {
      line("MeshNormals {{");
      write_elements(normals);
      // Normals lie parallel to the positions, so the same corner numbers serve for both.
      write_faces(mesh);
      line("}}");
    }
    if (const auto coordinates = mesh.read<Attribute::TexCoord0>(); !coordinates.empty()) {
      line("MeshTextureCoords {{");
      write_elements(coordinates);
      line("}}");
    }
    if (const auto colors = mesh.read<Attribute::Diffuse>(); !colors.empty()) {
      line("MeshVertexColors {{");
      array(colors.size(), [&](size_t i) { return fmt::format("{};{};", i, rgba(gfx::Color::from_argb(colors[i]))); });
      line("}}");
    }
  }

  void write_materials(const mesh::MeshData& data) {
    if (data.materials.empty()) return;
    std::vector<uint32_t> subsets;
    // The file wants one material number per face, in the order in which `write_faces` writes
    // them. Ranges of 2 faces with id 0 and 3 faces with id 1 become 0,0,1,1,1. The ranges must
    // therefore cover the faces in order and without gaps.
    for (const auto& range : data.mesh.attribute_table()) subsets.insert(subsets.end(), range.face_count, range.id);

    line("MeshMaterialList {{ {}; {}; {};", data.materials.size(), subsets.size(), fmt::join(subsets, ","));
    for (const auto& [name, colors, texture] : data.materials) {
      line("Material {} {{ {}; {:#}; {}; {};", checked(name), rgba(colors.diffuse), colors.power, rgb(colors.specular),
           rgb(colors.emissive));
      if (!texture.empty()) line("TextureFilename {{ {}; }}", string_of(texture));
      line("}}");
    }
    line("}}");
  }

  void write_bone(const mesh::Bone& bone) {
    // One count stands for both lists, so a bone needs exactly one weight for each vertex.
    line("SkinWeights {{ {}; {}; {}; {:#}; {}; }}", string_of(bone.frame), bone.vertices.size(),
         fmt::join(bone.vertices, ","), fmt::join(bone.weights, ","), text(bone.offset));
  }

  template <class Value>
  void write_keys(KeyKind kind, const std::vector<mesh::Key<Value>>& keys) {
    if (keys.empty()) return;
    line("AnimationKey {{ {};", static_cast<int>(kind));
    // Ticks are rounded to whole numbers, so keys at 1.2 and 1.4 both land on tick 1.
    array(keys.size(), [&](size_t i) { return fmt::format("{:.0f};{};", keys[i].tick, key_values(keys[i].value)); });
    line("}}");
  }

  std::string text_{preamble};
};

}  // namespace

std::string write_mesh_file(const mesh::Model& model, const MeshEvents& events) {
  Writer writer;
  writer.write_frame(model.root);
  for (const mesh::AnimationSet& set : model.animations) {
    writer.write_animation(set);
    // Events are found by the name of the set. Those under a name that no set has are not written.
    const auto found = events.find(set.name());
    writer.write_events(set, found == events.end() ? std::vector<MeshEvent>() : found->second);
  }
  return writer.take();
}

}  // namespace formats
