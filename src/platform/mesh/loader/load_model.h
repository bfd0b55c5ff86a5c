#pragma once

#include <optional>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/mesh/model.h"
#include "platform/mesh/xfile/document.h"

/// Reads models from .x files. Vertices are never split, merged or reordered.
namespace mesh {

/// The frames and animations of a parsed file, in its order. Several frames at the top, or a mesh outside any frame,
/// get a root without a name. Every mesh has at least one material. Throws `MalformedData`, also when the file holds
/// neither a frame nor a mesh.
Model load_model(const xfile::Objects& file);

struct FlatMesh {
  Mesh mesh;
  std::vector<Material> materials;  ///< Empty when the file's meshes name none.
};

/// All meshes of a file as one, each moved by its frames, with their materials one after the other. Nothing for a
/// malformed file.
std::optional<FlatMesh> load_flat_mesh(platform::ByteView file);

}  // namespace mesh
