#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/object/ref.h"
#include "device/graphics/resources/resource_list.h"
#include "device/graphics/resources/texture.h"
#include "platform/gfx/lighting.h"
#include "platform/math/matrix.h"
#include "platform/mesh/adjacency.h"
#include "platform/mesh/mesh.h"
#include "platform/mesh/skin_info.h"
#include "platform/result.h"

/// Lets a drawer pick among the subsets of a mesh. The name of a marked subset's texture begins with "@".
enum class SubsetKey { All = -1, Plain = 0, Marked = 1 };

struct D3DMaterial {
  std::string name;
  gfx::Material colors;
  Ref<D3DTexture> texture;
  Ref<D3DTexture> second_texture;  ///< None until the model's user sets one.
  SubsetKey key = SubsetKey::Plain;
};

struct D3DSkin {
  mesh::SkinInfo info;
  mesh::Mesh source;                       ///< Unbent. Skinning copies all its attributes into the drawn mesh.
  std::vector<const math::Matrix*> bones;  ///< The combined matrix of each bone's frame.
};

/// What a user of the meshes keeps with a container, such as the field's records of its materials.
class D3DMeshUserData {
 public:
  virtual ~D3DMeshUserData() = default;
  /// For the duplicate of the container, which gets a copy of its own.
  virtual std::unique_ptr<D3DMeshUserData> Clone() const = 0;
};

/// What a `D3DMesh` holds, and its duplicate gets a copy of.
struct D3DMeshContents {
  std::string name;
  mesh::Mesh mesh;                     ///< The one that is drawn. When skinned, it lies in world space.
  std::vector<D3DMaterial> materials;  ///< By subset.
  mesh::Adjacency adjacency;
  std::optional<D3DSkin> skin;
  int preparation_count = 0;  ///< How often a user of the meshes has prepared this one.
  std::shared_ptr<D3DMeshUserData> user_data;
};

/// A mesh container: one mesh of a frame with its materials. Call `WaitForSkinning` before you read or change the
/// vertices of a skinned one.
class D3DMesh final : public RefCounted, public D3DMeshContents {
 public:
  explicit D3DMesh(D3DMeshContents contents);

  /// Shares the textures and nothing else. Its bones are not bound yet.
  Ref<D3DMesh> Duplicate() const;

  /// The mesh whose vertices are to be edited: the source of a skinned one, else the one that is drawn.
  mesh::Mesh& WorkingMesh() { return skin ? skin->source : mesh; }

  /// Gives the vertices an attribute unless they have it, in both meshes of a skinned container.
  void AddVertexElement(gfx::Attribute attribute);

  int Alpha() const { return alpha_; }
  /// Scales the alpha that the vertices had at first by 0 to 255. Vertices without colours become white.
  void SetAlpha(int alpha);

  /// Draws the subsets with a key, each with its material and texture, under the world transform as it is.
  platform::Result Draw(SubsetKey key = SubsetKey::All) const;

  /// Leaves nothing to draw.
  void Clear();

 private:
  static constexpr int opaque = 255;

  ~D3DMesh() override;

  int alpha_ = opaque;
  std::vector<uint32_t> saved_colors_;
  ResourceList<D3DMesh>::Place place_;
};

inline auto& MeshList = ResourceList<D3DMesh>::Make();
