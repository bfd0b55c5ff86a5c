#pragma once

#include "device/mesh/container.h"
#include "device/mesh/frame.h"
#include "field/model/load_context.h"
#include "field/model/model.h"
#include "platform/mesh/mesh.h"
#include "platform/result.h"

/// Readies a material of a newly loaded field model for the renderer, once its extension is matched: its draw hooks,
/// the textures that its extension names, the vertex attributes that the shaders read, and what the map gathers from
/// it: the passes it needs and the water surface.
void PrepareFieldMaterial(CModel& model, D3DFrame& frame, D3DMesh& container, SModelSubset& subset,
                          SFieldLoadContext& context);

/// Turns the tangents and binormals that were worked out from the texture into those that the field shaders read.
/// `InvalidCall` when the mesh lacks one of normals, tangents and binormals.
platform::Result FixTangentFrame(mesh::Mesh& mesh);
