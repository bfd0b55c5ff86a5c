/*
 * Turns one mesh object into vertices, faces, materials and skin. The material list is read first,
 * because each face takes its subset from it; then come positions and polygons, and the child
 * objects that add attributes to the vertices. Normals belong to corners in the file but to
 * vertices in the mesh, so they are applied last, and vertices with several normals are
 * duplicated. The list of copies is passed on to the skin, whose bones name only the file's own
 * vertices.
 */
#include "platform/mesh/loader/read_mesh.h"

#include <algorithm>
#include <utility>

#include "platform/data/byte_reader.h"
#include "platform/image/argb.h"
#include "platform/mesh/loader/extra_attributes.h"

namespace mesh {
namespace {

using math::Vector3;
using platform::ByteReader;
using platform::MalformedData;
using Polygon = std::vector<uint32_t>;

template <class T>
std::vector<T> read_counted(ByteReader& reader) {
  return reader.read_array<T>(reader.read<uint32_t>());
}

// Used before indices from the file reach an array access. An index equal to the count is refused
// too.
void check_indices(std::span<const uint32_t> indices, size_t count) {
  if (std::ranges::any_of(indices, [&](uint32_t index) { return index >= count; })) throw MalformedData("bad index");
}

std::vector<Polygon> read_polygons(ByteReader& reader, size_t vertex_count) {
  std::vector<Polygon> polygons;
  for (uint32_t left = reader.read<uint32_t>(); left > 0; --left) {
    check_indices(polygons.emplace_back(read_counted<uint32_t>(reader)), vertex_count);
  }
  return polygons;
}

/// Polygons beyond the list of subsets belong to the last one named.
std::vector<Face> triangulate(std::span<const Polygon> polygons, std::span<const uint32_t> subsets) {
  std::vector<Face> faces;
  for (size_t index = 0; const Polygon& polygon : polygons) {
    // With subsets 0 and 2, the polygons get 0, 2, 2 and so on; without a list all get 0.
    const uint32_t subset = subsets.empty() ? 0 : subsets[std::min(index++, subsets.size() - 1)];
    // A polygon is cut into a fan around its first corner: corners 4, 5, 6, 7 give 4 5 6 and 4 6
    // 7. With fewer than three corners it gives no face.
    for (size_t k = 2; k < polygon.size(); ++k) faces.push_back({{polygon[0], polygon[k - 1], polygon[k]}, subset});
  }
  return faces;
}

Material read_material(const xfile::Object& object) {
  ByteReader reader(object.data);
  const auto read_rgb = [&reader] {
    const auto rgb = reader.read<Vector3>();
    return gfx::Color{rgb.x, rgb.y, rgb.z, 1};
  };
  Material material;
  material.name = object.name;
  // The reads follow the order of the fields in the data, so they can't be rearranged. Only the
  // diffuse colour brings its own alpha; the others get 1.
  material.colors.diffuse = reader.read<gfx::Color>();
  material.colors.power = reader.read<float>();
  material.colors.specular = read_rgb();
  material.colors.emissive = read_rgb();
  if (const xfile::Object* const texture = object.find("TextureFilename")) {
    material.texture = ByteReader(texture->data).read_terminated_text();
  }
  return material;
}

struct MaterialList {
  std::vector<Material> materials;
  std::vector<uint32_t> polygon_subsets;
};

MaterialList read_material_list(const xfile::Object* object) {
  if (!object) return {};
  ByteReader reader(object->data);
  const size_t count = reader.read<uint32_t>();
  MaterialList list{{}, read_counted<uint32_t>(reader)};
  for (const auto& child : object->children) {
    // Materials beyond the announced count are ignored, while too few are an error.
    if (child->is("Material") && list.materials.size() < count) list.materials.push_back(read_material(*child));
  }
  if (list.materials.size() < count) throw MalformedData("a material is missing");
  return list;
}

/// Files give a normal to each corner of each polygon.
std::vector<std::vector<Vector3>> read_normals(const xfile::Object& object, std::span<const Polygon> polygons) {
  ByteReader reader(object.data);
  const auto normals = read_counted<Vector3>(reader);
  const auto normal_polygons = read_polygons(reader, normals.size());
  // Corner k of polygon i must exist in both lists, as split_hard_edges looks up normals by these
  // two numbers.
  if (!std::ranges::equal(polygons, normal_polygons, {}, &Polygon::size, &Polygon::size)) {
    throw MalformedData("the normals belong to other faces");
  }
  std::vector<std::vector<Vector3>> corner_normals;
  for (const Polygon& polygon : normal_polygons) {
    auto& corners = corner_normals.emplace_back();
    for (const uint32_t index : polygon) corners.push_back(normalize(normals[index]));
  }
  return corner_normals;
}

/// Where the corners at one vertex have different normals, the vertex is split, so that hard edges stay hard: the
/// first normal keeps the vertex, and each other one gets a copy of it, added after the file's vertices.
struct HardEdges {
  std::vector<Polygon> polygons;  ///< With the copies' indices.
  std::vector<Vector3> normals;   ///< Of every vertex, the copies included.
  std::vector<uint32_t> copied;   ///< The file's vertex that each copy was made from.
};

// Walks the corners and remembers for each file vertex which vertices stand for it so far. In a
// mesh of 8 vertices, when vertex 3 meets normals A, B and A, the first keeps index 3, the second
// gets 8 if it is the first copy, and the third finds A again and reuses 3. Normals match only
// when they compare equal, without a tolerance. A vertex that no polygon uses keeps its initial
// normal and gets no copy.
HardEdges split_hard_edges(std::span<const Polygon> polygons, const std::vector<std::vector<Vector3>>& corner_normals,
                           size_t vertex_count) {
  HardEdges split{{polygons.begin(), polygons.end()}, std::vector<Vector3>(vertex_count), {}};
  std::vector<std::vector<uint32_t>> variants(vertex_count);  // the vertices made of each file's vertex
  for (size_t i = 0; i < polygons.size(); ++i) {
    for (size_t k = 0; k < polygons[i].size(); ++k) {
      const uint32_t vertex = polygons[i][k];
      const Vector3 normal = corner_normals[i][k];
      auto& made = variants[vertex];
      const auto same = std::ranges::find_if(made, [&](uint32_t index) { return split.normals[index] == normal; });
      if (same != made.end()) {
        split.polygons[i][k] = *same;
        continue;
      }
      // The index is taken before the copy is recorded, so the first copy gets vertex_count
      // itself. Both lists grow together, which keeps normals as long as the file's vertices plus
      // the copies.
      const auto index = static_cast<uint32_t>(made.empty() ? vertex : vertex_count + split.copied.size());
      if (!made.empty()) {
        split.copied.push_back(vertex);
        split.normals.push_back(normal);
      }
      split.normals[index] = normal;
      split.polygons[i][k] = index;
      made.push_back(index);
    }
  }
  return split;
}

/// The mesh with each copy's vertex bytes after the file's vertices.
Mesh with_copies(const Mesh& mesh, const HardEdges& split, std::span<const uint32_t> polygon_subsets) {
  const size_t stride = mesh.layout().stride();
  const platform::ByteView bytes = mesh.vertices().bytes();
  platform::Bytes copied(bytes.begin(), bytes.end());
  // The copies must be appended in the order of the list, since the polygons already refer to them
  // by that position.
  for (const uint32_t vertex : split.copied) {
    const auto first = bytes.begin() + static_cast<ptrdiff_t>(vertex * stride);
    copied.insert(copied.end(), first, first + static_cast<ptrdiff_t>(stride));
  }
  return Mesh(gfx::VertexBuffer({mesh.layout(), copied}), triangulate(split.polygons, polygon_subsets));
}

void read_colors(const xfile::Object& object, Mesh& mesh) {
  struct IndexedColor {
    uint32_t vertex;
    gfx::Color color;
  };

  ByteReader reader(object.data);
  mesh.add(Attribute::Diffuse);
  const auto target = mesh.edit<Attribute::Diffuse>();
  for (const auto& [vertex, color] : read_counted<IndexedColor>(reader)) {
    // The target has one entry per vertex, so its size bounds the index. If a vertex is listed
    // twice, the last colour stays.
    check_indices({&vertex, 1}, target.size());
    target[vertex] = argb::pack(argb::channel_byte(color.a), argb::channel_byte(color.r), argb::channel_byte(color.g),
                                argb::channel_byte(color.b));
  }
}

void read_texture_coordinates(const xfile::Object& object, Mesh& mesh) {
  ByteReader reader(object.data);
  const auto coordinates = read_counted<math::Vector2>(reader);
  mesh.add(Attribute::TexCoord0);
  const auto target = mesh.edit<Attribute::TexCoord0>();
  // Surplus coordinates are ignored, and with too few the remaining vertices are left as they are.
  for (size_t i = 0; i < std::min(coordinates.size(), target.size()); ++i) target[i] = coordinates[i];
}

/// The copies made of each of the file's vertices for its hard edges.
std::vector<std::vector<uint32_t>> copies_of(std::span<const uint32_t> copied, size_t file_vertices) {
  // No copies give an empty list, which add_copies takes as nothing to do. Otherwise, with 8 file
  // vertices and copied holding 3, 5, 3, vertex 3 gets copies 8 and 10.
  if (copied.empty()) return {};
  std::vector<std::vector<uint32_t>> copies(file_vertices);
  for (size_t copy = 0; copy < copied.size(); ++copy) {
    copies[copied[copy]].push_back(static_cast<uint32_t>(file_vertices + copy));
  }
  return copies;
}

/// A copy made for a hard edge has the weights of the vertex it was made from.
void add_copies(Bone& bone, const std::vector<std::vector<uint32_t>>& copies) {
  if (copies.empty()) return;
  // The count is fixed before the loop, because the list grows inside it and the added vertices
  // have no entry in copies.
  const size_t named = bone.vertices.size();
  for (size_t i = 0; i < named; ++i) {
    for (const uint32_t copy : copies[bone.vertices[i]]) {
      bone.vertices.push_back(copy);
      bone.weights.push_back(bone.weights[i]);
    }
  }
}

std::optional<SkinInfo> read_skin(const xfile::Object& mesh_object, size_t vertex_count,
                                  std::span<const uint32_t> copied) {
  std::vector<Bone> bones;
  // The count passed in includes the copies, but the file's indices reach only to its own
  // vertices.
  const size_t file_vertices = vertex_count - copied.size();
  const std::vector<std::vector<uint32_t>> copies = copies_of(copied, file_vertices);
  for (const auto& child : mesh_object.children) {
    if (!child->is("SkinWeights")) continue;
    ByteReader reader(child->data);
    Bone& bone = bones.emplace_back();
    bone.frame = reader.read_terminated_text();
    bone.vertices = read_counted<uint32_t>(reader);
    bone.weights = reader.read_array<float>(bone.vertices.size());
    bone.offset = reader.read<math::Matrix>();
    // The check has to come before add_copies, which uses these indices to look up copies.
    check_indices(bone.vertices, file_vertices);
    add_copies(bone, copies);
  }
  if (bones.empty()) return std::nullopt;
  return SkinInfo(std::move(bones), vertex_count);
}

struct Geometry {
  Mesh mesh;
  std::vector<uint32_t> copied;  ///< As `HardEdges::copied`.
};

Geometry read_geometry(const xfile::Object& object, std::span<const uint32_t> polygon_subsets) {
  ByteReader reader(object.data);
  const platform::ByteView positions = reader.read_bytes(reader.read<uint32_t>() * sizeof(Vector3));
  gfx::VertexBuffer vertices({gfx::VertexLayout::of(Attribute::Position), positions});
  const auto polygons = read_polygons(reader, vertices.size());
  Geometry geometry{Mesh(std::move(vertices), triangulate(polygons, polygon_subsets)), {}};
  Mesh& mesh = geometry.mesh;

  std::optional<std::vector<std::vector<Vector3>>> corner_normals;
  if (const auto* const normals = object.find("MeshNormals")) corner_normals = read_normals(*normals, polygons);
  if (const auto* const colors = object.find("MeshVertexColors")) read_colors(*colors, mesh);
  if (const auto* const coordinates = object.find("MeshTextureCoords")) read_texture_coordinates(*coordinates, mesh);
  read_extra_attributes(object, mesh);
  if (!corner_normals) return geometry;

  // The attributes of the file's vertices are all read before any is copied.
  HardEdges split = split_hard_edges(polygons, *corner_normals, mesh.vertex_count());
  // Added before the copying, so that the copies' bytes already have room for a normal. Normals
  // from the extra attributes are overwritten below.
  mesh.add(Attribute::Normal);
  if (!split.copied.empty()) mesh = with_copies(mesh, split, polygon_subsets);
  // The view is taken from the final mesh, since with_copies builds a new buffer. There is one
  // split normal for each of its vertices.
  const auto normals = mesh.edit<Attribute::Normal>();
  for (size_t vertex = 0; vertex < split.normals.size(); ++vertex) normals[vertex] = split.normals[vertex];
  geometry.copied = std::move(split.copied);
  return geometry;
}

}  // namespace

bool is_mesh(const xfile::Object& object) {
  return object.is("Mesh") || object.is("PatchMesh") || object.is("PatchMesh9");
}

MeshData read_mesh(const xfile::Object& object) {
  MeshData data;
  data.name = object.name;
  data.children = object.children;
  // A patch keeps only its name and children; its geometry, materials and skin are not read.
  if (!object.is("Mesh")) {
    data.type = MeshType::Patch;
    return data;
  }
  if (object.find("PMInfo")) data.type = MeshType::Progressive;

  MaterialList list = read_material_list(object.find("MeshMaterialList"));
  Geometry geometry = read_geometry(object, list.polygon_subsets);
  data.mesh = std::move(geometry.mesh);
  data.materials = std::move(list.materials);
  data.skin = read_skin(object, data.mesh.vertex_count(), geometry.copied);
  return data;
}

}  // namespace mesh
