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
    const uint32_t subset = subsets.empty() ? 0 : subsets[std::min(index++, subsets.size() - 1)];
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
    if (child->is("Material") && list.materials.size() < count) list.materials.push_back(read_material(*child));
  }
  if (list.materials.size() < count) throw MalformedData("a material is missing");
  return list;
}

/// Files give a normal to each corner. Where the corners at a vertex disagree, the last one counts.
void read_normals(const xfile::Object& object, std::span<const Polygon> polygons, Mesh& mesh) {
  ByteReader reader(object.data);
  const auto normals = read_counted<Vector3>(reader);
  const auto normal_polygons = read_polygons(reader, normals.size());
  if (!std::ranges::equal(polygons, normal_polygons, {}, &Polygon::size, &Polygon::size)) {
    throw MalformedData("the normals belong to other faces");
  }

  mesh.add(Attribute::Normal);
  const auto target = mesh.edit<Attribute::Normal>();
  for (size_t i = 0; i < polygons.size(); ++i) {
    for (size_t k = 0; k < polygons[i].size(); ++k) target[polygons[i][k]] = normalize(normals[normal_polygons[i][k]]);
  }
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
  for (size_t i = 0; i < std::min(coordinates.size(), target.size()); ++i) target[i] = coordinates[i];
}

std::optional<SkinInfo> read_skin(const xfile::Object& mesh_object, size_t vertex_count) {
  std::vector<Bone> bones;
  for (const auto& child : mesh_object.children) {
    if (!child->is("SkinWeights")) continue;
    ByteReader reader(child->data);
    Bone& bone = bones.emplace_back();
    bone.frame = reader.read_terminated_text();
    bone.vertices = read_counted<uint32_t>(reader);
    bone.weights = reader.read_array<float>(bone.vertices.size());
    bone.offset = reader.read<math::Matrix>();
    check_indices(bone.vertices, vertex_count);
  }
  if (bones.empty()) return std::nullopt;
  return SkinInfo(std::move(bones), vertex_count);
}

Mesh read_geometry(const xfile::Object& object, std::span<const uint32_t> polygon_subsets) {
  ByteReader reader(object.data);
  const platform::ByteView positions = reader.read_bytes(reader.read<uint32_t>() * sizeof(Vector3));
  gfx::VertexBuffer vertices({gfx::VertexLayout::of(Attribute::Position), positions});
  const auto polygons = read_polygons(reader, vertices.size());
  Mesh mesh(std::move(vertices), triangulate(polygons, polygon_subsets));

  if (const auto* const normals = object.find("MeshNormals")) read_normals(*normals, polygons, mesh);
  if (const auto* const colors = object.find("MeshVertexColors")) read_colors(*colors, mesh);
  if (const auto* const coordinates = object.find("MeshTextureCoords")) read_texture_coordinates(*coordinates, mesh);
  read_extra_attributes(object, mesh);
  return mesh;
}

}  // namespace

bool is_mesh(const xfile::Object& object) {
  return object.is("Mesh") || object.is("PatchMesh") || object.is("PatchMesh9");
}

MeshData read_mesh(const xfile::Object& object) {
  MeshData data;
  data.name = object.name;
  data.children = object.children;
  if (!object.is("Mesh")) {
    data.type = MeshType::Patch;
    return data;
  }
  if (object.find("PMInfo")) data.type = MeshType::Progressive;

  MaterialList list = read_material_list(object.find("MeshMaterialList"));
  data.mesh = read_geometry(object, list.polygon_subsets);
  data.materials = std::move(list.materials);
  data.skin = read_skin(object, data.mesh.vertex_count());
  return data;
}

}  // namespace mesh
