#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/lighting.h"
#include "platform/math/matrix.h"
#include "platform/mesh/animation/animation_set.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/skin_info.h"
#include "platform/mesh/xfile/document.h"

/// What a model file holds, as plain values. loader/load_model.h reads them.
namespace mesh {

struct Material {
  std::string name;
  /// Grey until a file says otherwise. Files give no ambient colour.
  gfx::Material colors{.diffuse = {0.5f, 0.5f, 0.5f, 1}, .ambient = {}, .specular = {}, .emissive = {}};
  std::string texture;  ///< As the file spells it, folders and all; empty for none.
};

enum class MeshType { Ordinary, Progressive, Patch };

struct MeshData {
  std::string name;
  MeshType type = MeshType::Ordinary;
  Mesh mesh;                        ///< Empty for a patch mesh.
  std::vector<Material> materials;  ///< By subset. A subset's id may lie beyond them.
  std::optional<SkinInfo> skin;
  xfile::Objects children;  ///< Among them is the game's own data.
};

struct Frame {
  std::string name;
  math::Matrix transform;  ///< Into the parent's space.
  std::vector<MeshData> meshes;
  std::vector<Frame> children;
};

struct Model {
  Frame root;
  std::vector<AnimationSet> animations;
};

}  // namespace mesh
