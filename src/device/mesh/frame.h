#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/mesh/container.h"
#include "platform/math/matrix.h"

/// A node of a model. Bones and animations point at its matrices, so a loaded hierarchy keeps its shape.
struct D3DFrame {
  std::string name;
  math::Matrix transform;  ///< Into the parent's space.
  math::Matrix combined;   ///< Into world space, as of the last `UpdateFrameMatrices`.
  std::vector<Ref<D3DMesh>> containers;
  std::vector<D3DFrame> children;
};

/// Visits frames in the order in which they are drawn: all siblings, and then what lies below each, from the last to
/// the first. Stops and answers false as soon as `visit` does.
template <std::predicate<D3DFrame&> Visitor>
bool ForEachFrame(std::span<D3DFrame> siblings, const Visitor& visit) {
  for (D3DFrame& frame : siblings) {
    if (!visit(frame)) return false;
  }
  for (auto frame = siblings.rbegin(); frame != siblings.rend(); ++frame) {
    if (!ForEachFrame(frame->children, visit)) return false;
  }
  return true;
}

/// The same for every container of a hierarchy, with its frame.
template <std::predicate<D3DFrame&, D3DMesh&> Visitor>
bool ForEachMeshContainer(D3DFrame& root, const Visitor& visit) {
  return ForEachFrame({&root, 1}, [&](D3DFrame& frame) {
    for (const Ref<D3DMesh>& container : frame.containers) {
      if (!visit(frame, *container)) return false;
    }
    return true;
  });
}

/// The first frame with exactly that name, or null.
D3DFrame* FindFrame(D3DFrame& root, std::string_view name);

void UpdateFrameMatrices(D3DFrame& root, const math::Matrix& world);

/// Sets the device's world transform for drawing a container of the frame.
void SetWorldFromFrame(const D3DFrame& frame, const D3DMesh& container);

/// Points the bones of all skinned containers at their frames. False when one has none.
bool BindBones(D3DFrame& root);
