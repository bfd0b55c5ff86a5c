#pragma once

#include "platform/mesh/mesh.h"
#include "platform/mesh/xfile/document.h"

namespace mesh {

/// Adds what a mesh object packs into "DeclData" or "FVFData", such as tangents and a second pair of texture
/// coordinates. What the device has no attribute for is passed over. Throws `MalformedData`.
void read_extra_attributes(const xfile::Object& mesh_object, Mesh& mesh);

}  // namespace mesh
