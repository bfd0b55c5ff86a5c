/*
 * Searches a frame hierarchy, computes its world matrices and ties skinned meshes to its frames.
 * Bones hold pointers to the `combined` matrices, so `UpdateFrameMatrices` reaches them without
 * binding again.
 */
#include "device/mesh/frame.h"

#include "device/graphics/application.h"

D3DFrame* FindFrame(D3DFrame& root, std::string_view name) {
  D3DFrame* found = nullptr;
  ForEachFrame({&root, 1}, [&](D3DFrame& frame) {
    if (frame.name == name) found = &frame;
    return found == nullptr;
  });
  return found;
}

void UpdateFrameMatrices(D3DFrame& root, const math::Matrix& world) {
  root.combined = root.transform * world;
  for (D3DFrame& child : root.children) UpdateFrameMatrices(child, root.combined);
}

void SetWorldFromFrame(const D3DFrame& frame, const D3DMesh& container) {
  // Skinned vertices already lie in world space, and the frame's matrix would move them twice.
  D3D_State().world = container.skin ? math::Matrix::identity() : frame.combined;
}

bool BindBones(D3DFrame& root) {
  return ForEachMeshContainer(root, [&](D3DFrame&, D3DMesh& container) {
    if (!container.skin) return true;
    // Clearing first lets a hierarchy be bound again without doubling its bones.
    container.skin->bones.clear();
    for (const mesh::Bone& bone : container.skin->info.bones()) {
      const D3DFrame* const frame = FindFrame(root, bone.frame);
      if (!frame) return false;
      container.skin->bones.push_back(&frame->combined);
    }
    return true;
  });
}
