/*
 * Builds a model, or one merged mesh, from the objects of a parsed file. Both ways start at
 * read_root, which turns the top objects into a single hierarchy of frames. A model keeps that
 * hierarchy and gets its animations and default materials. For a merged mesh, Flattener walks it,
 * carrying the accumulated matrix down, and joins the vertices only in finish, once the attributes
 * of all meshes are known.
 */
#include "platform/mesh/loader/load_model.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/data/byte_reader.h"
#include "platform/mesh/loader/read_animations.h"
#include "platform/mesh/loader/read_mesh.h"

namespace mesh {
namespace {

void read_frame_contents(const xfile::Objects& objects, Frame& frame) {
  for (const auto& object : objects) {
    if (object->is("FrameTransformMatrix")) {
      frame.transform = platform::ByteReader(object->data).read<math::Matrix>();
    } else if (is_mesh(*object)) {
      frame.meshes.push_back(read_mesh(*object));
    } else if (object->is("Frame")) {
      Frame& child = frame.children.emplace_back();
      child.name = object->name;
      read_frame_contents(object->children, child);
    }
  }
}

// Looks at any depth, but only through frames, and compares by address, so a mesh counts as held
// when a frame refers to the very same object.
bool holds(const xfile::Object& frame, const xfile::Object* mesh) {
  return frame.is("Frame") && std::ranges::any_of(frame.children, [&](const auto& child) {
           return child.get() == mesh || holds(*child, mesh);
         });
}

Frame read_root(const xfile::Objects& file) {
  // A mesh that is defined at the top for frames to refer to shows only there.
  xfile::Objects placed = file;
  // The search runs over the full list, as the copy is being rearranged meanwhile.
  std::erase_if(placed, [&](const auto& object) {
    return is_mesh(*object) &&
           std::ranges::any_of(file, [&](const auto& other) { return holds(*other, object.get()); });
  });

  Frame root;
  read_frame_contents(placed, root);
  // A single frame without meshes beside it needs no extra root and becomes the root itself.
  if (!root.meshes.empty() || root.children.size() > 1) return root;
  if (root.children.empty()) throw platform::MalformedData("neither a frame nor a mesh");
  return std::move(root.children.front());
}

// Merged meshes skip this step, because Flattener tells from the empty lists whether any mesh has
// materials.
void give_default_materials(Frame& frame) {
  for (MeshData& data : frame.meshes) {
    if (data.materials.empty()) data.materials.emplace_back();
  }
  for (Frame& child : frame.children) give_default_materials(child);
}

/// Gathers the meshes of a hierarchy in the root's parent space.
class Flattener {
 public:
  void add(Frame frame, const math::Matrix& parent) {
    const math::Matrix to_world = frame.transform * parent;
    for (MeshData& data : frame.meshes) {
      // The mesh is moved out last, since add_faces still reads its faces and layout.
      move_vertices(data.mesh, to_world);
      add_faces(data);
      meshes_.push_back(std::move(data.mesh));
    }
    for (Frame& child : frame.children) add(std::move(child), to_world);
  }

  FlatMesh finish() {
    platform::Bytes vertices;
    for (const Mesh& mesh : meshes_) {
      // Cloning to the union of all layouts gives every vertex the same stride, without which the
      // bytes could not be joined.
      std::ranges::copy(mesh.clone(layout_).vertices().bytes(), std::back_inserter(vertices));
    }
    if (!has_materials_) materials_.clear();
    return {Mesh(gfx::VertexBuffer({layout_, vertices}), std::move(faces_)), std::move(materials_)};
  }

 private:
  static void move_vertices(Mesh& mesh, const math::Matrix& matrix) {
    if (matrix == math::Matrix::identity()) return;
    const auto positions = mesh.edit<Attribute::Position>();
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = transform_coord(positions[i], matrix);

    const math::Matrix for_normals = normal_transform(matrix);
    const auto normals = mesh.edit<Attribute::Normal>();
    for (size_t i = 0; i < normals.size(); ++i) normals[i] = normalize(transform_normal(normals[i], for_normals));
  }

  void add_faces(const MeshData& data) {
    const auto first_material = static_cast<uint32_t>(materials_.size());
    for (const AttributeRange& range : data.mesh.attribute_table()) {
      for (uint32_t face = range.first_face; face < range.first_face + range.face_count; ++face) {
        const auto corners = data.mesh.corners(face);
        // Corners and subsets are shifted past what earlier meshes added: after 4 vertices and 2
        // materials, corner 1 becomes 5 and subset 0 becomes 2.
        faces_.push_back({{vertex_count_ + corners[0], vertex_count_ + corners[1], vertex_count_ + corners[2]},
                          first_material + range.id});
      }
    }
    vertex_count_ += data.mesh.vertex_count();

    has_materials_ |= !data.materials.empty();
    materials_.insert(materials_.end(), data.materials.begin(), data.materials.end());
    // A mesh without materials takes up one entry, so that its subset 0 doesn't fall on the next
    // mesh's first material. If no mesh has any, finish drops these entries.
    if (data.materials.empty()) materials_.emplace_back();

    for (size_t index = 0; index < gfx::attribute_count; ++index) {
      const auto attribute = static_cast<Attribute>(index);
      if (data.mesh.layout().has(attribute)) layout_ = layout_.with(attribute);
    }
  }

  std::vector<Mesh> meshes_;
  gfx::VertexLayout layout_ = gfx::VertexLayout::of(Attribute::Position);
  uint32_t vertex_count_ = 0;
  std::vector<Face> faces_;
  std::vector<Material> materials_;
  bool has_materials_ = false;
};

}  // namespace

Model load_model(const xfile::Objects& file) {
  Model model{read_root(file), read_animations(file)};
  give_default_materials(model.root);
  return model;
}

std::optional<FlatMesh> load_flat_mesh(platform::ByteView file) {
  try {
    Flattener flattener;
    flattener.add(read_root(xfile::parse(file)), math::Matrix::identity());
    return flattener.finish();
  } catch (const platform::MalformedData&) {
    return std::nullopt;
  }
}

}  // namespace mesh
