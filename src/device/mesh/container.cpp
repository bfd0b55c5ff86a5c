/*
 * Manages the life, vertex colours and drawing of mesh containers. A container enters `MeshList`
 * on construction and leaves it on destruction. Vertex edits go to `WorkingMesh`, which for a
 * skinned container is the unbent source, while `Draw` uses the drawn mesh.
 */
#include "device/mesh/container.h"

#include <algorithm>
#include <utility>

#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/failure_log.h"
#include "device/mesh/skinning/skinning.h"
#include "platform/image/argb.h"

using gfx::Attribute;
using platform::Result;

namespace {

Result DrawSubset(const mesh::Mesh& mesh, uint32_t subset, const D3DMaterial& material) {
  D3D_State().material = material.colors;
  // Without a device this fails, so there is one to draw with.
  if (const Result result = D3D_SetTexture(0, material.texture.get()); failed(result)) return result;
  return mesh.draw_subset(*D3D_Device(), subset);
}

}  // namespace

D3DMesh::D3DMesh(D3DMeshContents contents) : D3DMeshContents(std::move(contents)), place_(MeshList.Add(*this)) {}

D3DMesh::~D3DMesh() { MeshList.Remove(place_); }

Ref<D3DMesh> D3DMesh::Duplicate() const {
  // The cast copies the contents alone, so the new container gets its own place in `MeshList`.
  const auto copy = MakeRef<D3DMesh>(static_cast<const D3DMeshContents&>(*this));
  // The copied pointers still lead to the matrices of the original's frames, so `BindBones` must
  // fill them again.
  if (copy->skin) copy->skin->bones.clear();
  if (copy->user_data) copy->user_data = copy->user_data->Clone();
  copy->alpha_ = alpha_;
  // Without the saved colours the copy would take already faded ones for its originals.
  copy->saved_colors_ = saved_colors_;
  return copy;
}

void D3DMesh::Clear() { static_cast<D3DMeshContents&>(*this) = {}; }

void D3DMesh::AddVertexElement(Attribute attribute) {
  if (WorkingMesh().layout().has(attribute)) return;
  if (skin) {
    WaitForSkinning();
    skin->source.add(attribute);
  }
  mesh.add(attribute);
}

void D3DMesh::SetAlpha(int alpha) {
  AddVertexElement(Attribute::Diffuse);
  alpha = std::clamp(alpha, 0, opaque);
  // The comparison follows the clamp, so 300 counts as 255 and changes nothing on an opaque mesh.
  if (std::exchange(alpha_, alpha) == alpha) return;

  if (skin) WaitForSkinning();
  const auto colors = WorkingMesh().edit<Attribute::Diffuse>();
  if (saved_colors_.size() != colors.size()) {
    saved_colors_.resize(colors.size());
    for (size_t i = 0; i < colors.size(); ++i) saved_colors_[i] = colors[i];
  }
  for (size_t i = 0; i < colors.size(); ++i) {
    // Scaling starts from the saved colours, so calls do not add up: a vertex alpha of 200 becomes
    // 100 at 128, and 200 again at 255.
    colors[i] = argb::with_alpha(saved_colors_[i], argb::alpha(saved_colors_[i]) * alpha / opaque);
  }
}

Result D3DMesh::Draw(SubsetKey key) const {
  for (uint32_t subset = 0; subset < materials.size(); ++subset) {
    if (key != SubsetKey::All && key != materials[subset].key) continue;
    if (skin && mesh.subset(subset).face_count == 0) continue;
    const Result result = DrawSubset(mesh, subset, materials[subset]);
    if (failed(result)) return LogIfFailed("D3DMesh::Draw", result);
  }
  return Result::Ok;
}
