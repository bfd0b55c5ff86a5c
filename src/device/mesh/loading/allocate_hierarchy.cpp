/*
 * Builds the frames and mesh containers of a model from parsed data. `LoadMaterialNames` gathers
 * names per mesh into `material_names_`, and `CreateFrame` then makes the hierarchy, where
 * `NameMaterials` looks those names up by mesh. The names must therefore be collected first. A
 * container that cannot be made fails the whole hierarchy.
 */
#include "device/mesh/loading/allocate_hierarchy.h"

#include <algorithm>
#include <utility>

#include "device/graphics/failure_log.h"
#include "device/mesh/loading/user_data.h"
#include "platform/data/byte_reader.h"
#include "platform/files/game_path.h"
#include "platform/text/sjis.h"

using platform::Result;

namespace {

struct TextureName {
  std::string file;
  std::string tag;
};

/// "stone#wet.png" is the file "stone.png" with the tag "wet", and "#wet.png" is only a tag.
TextureName SplitTag(std::string_view name) {
  // The first mark splits the name, so "a#b#c.png" is the file "a.png" with the tag "b#c".
  const size_t mark = sjis::find_first_of(name, "#");
  if (mark == std::string_view::npos) return {std::string(name), {}};
  const std::string_view tagged = name.substr(mark + 1);
  TextureName parts{std::string(name.substr(0, mark)), std::string(platform::without_extension(tagged))};
  if (!parts.file.empty()) parts.file += platform::extension_of(tagged);
  return parts;
}

}  // namespace

std::optional<mesh::xfile::Objects> AllocateHierarchy::LoadMaterialNames(platform::ByteView file) {
  try {
    // Parsing ends before any name is collected, so malformed data leaves `material_names_` as it
    // was.
    mesh::xfile::Objects objects = mesh::xfile::parse(file, material_name_template);
    CollectMaterialNames(objects);
    return objects;
  } catch (const platform::MalformedData&) {
    LogIfFailed("AllocateHierarchy::LoadMaterialNames", Result::InvalidData);
    return std::nullopt;
  }
}

void AllocateHierarchy::CollectMaterialNames(const mesh::xfile::Objects& objects) {
  for (const auto& object : objects) {
    if (object->is("Material")) {
      // The front entry holds the names at file level and must exist before the first call.
      const std::vector<std::string>& file_level = material_names_.front().names;
      std::vector<std::string>& names = material_names_.back().names;
      // An unnamed material takes the file-level name at its own position, so the third one in a
      // mesh gets the third name. Past the end of that list it stays unnamed.
      names.push_back(object->name.empty() && names.size() < file_level.size() ? file_level[names.size()]
                                                                               : object->name);
    } else if (object->is("Mesh")) {
      material_names_.push_back({object->name, {}});
      CollectMaterialNames(object->children);
    } else if (object->is("Frame") || object->is("MeshMaterialList")) {
      CollectMaterialNames(object->children);
    }
  }
}

std::optional<D3DFrame> AllocateHierarchy::CreateFrame(mesh::Frame source) const {
  D3DFrame frame{std::move(source.name), source.transform, {}, {}, {}};
  for (mesh::MeshData& data : source.meshes) {
    const Ref<D3DMesh>& container = frame.containers.emplace_back(CreateMeshContainer(data));
    // The null test must come first, since the child data is loaded into the container itself.
    if (!container || !D3DObjLoadUserData::LoadMeshChildData(data.children, *container)) return std::nullopt;
  }
  for (mesh::Frame& child_source : source.children) {
    auto child = CreateFrame(std::move(child_source));
    if (!child) return std::nullopt;
    frame.children.push_back(std::move(*child));
  }
  return frame;
}

Ref<D3DMesh> AllocateHierarchy::CreateMeshContainer(mesh::MeshData& source) const {
  if (source.type != mesh::MeshType::Ordinary) {
    LogIfFailed("AllocateHierarchy::CreateMeshContainer", Result::Fail);
    return nullptr;
  }
  D3DMeshContents contents;
  contents.name = source.name;
  for (const mesh::Material& material : source.materials) contents.materials.push_back(LoadMaterial(material));
  // Needs the container's name and its full list of materials, so it follows both.
  NameMaterials(contents);
  contents.mesh = std::move(source.mesh);
  contents.adjacency = generate_adjacency(contents.mesh);
  // The source is a copy taken after the mesh has moved into `contents`. Its bones stay empty
  // until `BindBones`.
  if (source.skin) contents.skin = D3DSkin{std::move(*source.skin), contents.mesh, {}};
  return MakeRef<D3DMesh>(std::move(contents));
}

D3DMaterial AllocateHierarchy::LoadMaterial(const mesh::Material& source) const {
  const auto [file, tag] = SplitTag(platform::file_name(source.texture));
  D3DMaterial material;
  material.name = tag;
  material.colors = source.colors;
  material.colors.ambient = source.colors.diffuse;
  // Any folder in the texture's name has been cut off, so the picture is looked for beside the
  // model.
  if (!file.empty()) material.texture = D3D_LoadTexture(std::string(platform::folder_of(model_path_)) + file);
  // The name alone marks the subset, so that it is kept apart also while its picture is missing.
  if (file.starts_with('@')) material.key = SubsetKey::Marked;
  return material;
}

void AllocateHierarchy::NameMaterials(D3DMeshContents& container) const {
  const auto own = std::ranges::find_if(material_names_, [&](const MaterialNames& entry) {
    return sjis::equal_ignoring_case(entry.mesh, container.name);
  });
  const std::vector<std::string>& names = (own == material_names_.end() ? material_names_.front() : *own).names;
  // Names match materials by position, so a list of another length is not used and the tags from
  // `LoadMaterial` remain.
  if (names.size() != container.materials.size()) return;
  for (size_t i = 0; i < names.size(); ++i) container.materials[i].name = names[i];
}
