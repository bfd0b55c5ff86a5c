#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/mesh/container.h"
#include "device/mesh/frame.h"
#include "platform/data/bytes.h"
#include "platform/mesh/model.h"
#include "platform/mesh/xfile/document.h"

/// Turns the frames and meshes of one model file into the device's, loading their textures and naming their materials.
/// What fails is logged and gives nothing.
class AllocateHierarchy {
 public:
  explicit AllocateHierarchy(std::string_view model_path) : model_path_(model_path) {}

  /// Parses the file, and notes the names of its materials for the containers made afterwards.
  std::optional<mesh::xfile::Objects> LoadMaterialNames(platform::ByteView file);

  /// The frame with all that lies below it.
  std::optional<D3DFrame> CreateFrame(mesh::Frame source) const;

 private:
  struct MaterialNames {
    std::string mesh;
    std::vector<std::string> names;
  };

  void CollectMaterialNames(const mesh::xfile::Objects& objects);
  Ref<D3DMesh> CreateMeshContainer(mesh::MeshData& source) const;
  D3DMaterial LoadMaterial(const mesh::Material& source) const;
  void NameMaterials(D3DMeshContents& container) const;

  std::string model_path_;
  /// The first entry is for the materials that stand before any mesh.
  std::vector<MaterialNames> material_names_{1};
};
