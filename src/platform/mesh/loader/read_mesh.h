#pragma once

#include "platform/mesh/model.h"
#include "platform/mesh/xfile/document.h"

namespace mesh {

bool is_mesh(const xfile::Object& object);

/// Cuts polygons into fans of triangles. Throws `MalformedData`, as for an index beyond its array.
MeshData read_mesh(const xfile::Object& object);

}  // namespace mesh
