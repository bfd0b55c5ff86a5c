/*
 * Turns the flags of a newly loaded subset into draw hooks, extra textures, wider vertices and
 * totals for the whole map. `PrepareFieldMaterial` runs the steps in an order that matters: the
 * hooks may change the blend that is then copied into the extension, and the layout is widened
 * before second coordinates are written into it. The see-through step runs last and can take back
 * the hooks that the first step set. What concerns the whole map is added to the shared load
 * context, so that it builds up over the parts.
 */
#include "field/render/material_preparation.h"

#include <algorithm>
#include <cmath>

#include "base/log/log.h"
#include "device/graphics/state/quality.h"
#include "device/mesh/geometry.h"
#include "field/format/field_paths.h"
#include "field/render/material_drawing.h"
#include "platform/math/matrix.h"
#include "platform/mesh/normals.h"

using gfx::Attribute;
using platform::Result;

namespace {

/// What `mode` of a see-through part becomes once its box is known.
constexpr int32_t trans_mode_loaded = 2;

/// The passes that a part's flags ask the map for, beyond the hooks' own.
constexpr uint32_t gathered_flags = material_flag::reflect | material_flag::multi | material_flag::bump |
                                    material_flag::normal_map | material_flag::cube_map;

// Only one branch applies, in the order trans, pocket, clip, water: a part flagged both trans and
// water gets the see-through hooks and does not report water to the context. A part with none of
// them keeps the plain field drawing.
void InstallHooks(D3DMesh& container, SModelSubset& subset, SFieldLoadContext& context) {
  using namespace material_flag;
  const uint32_t flags = subset.flags;
  subset.onDraw = DrawFieldMaterial;
  if (flags & trans) {
    subset.onUpdate = UpdateTransSubset;
    subset.onDraw = DrawTransSubset;
    context.materialFlags |= trans;
    // The index into the materials is used unchecked here; `PrepareFieldMaterial` has tested it
    // before.
    subset.extend->trans.diffuseAlpha = container.materials[subset.subset].colors.diffuse.a;
  } else if (flags & pocket) {
    context.materialFlags |= pocket;
    subset.blend = blend_code::copy;
  } else if (flags & clip) {
    context.materialFlags |= clip;
    subset.blend = blend_code::copy;
    subset.onDraw = DrawClipSubset;
  } else if (flags & water) {
    context.materialFlags |= water;
    if ((flags & under_water) && (flags & normal_map)) context.materialFlags |= under_water;
  }
}

// The paths of the extra textures are derived from the file name of the base texture, so a
// material without one loads none of them.
void LoadExtraTextures(D3DMesh& container, SModelSubset& subset) {
  D3DMaterial& material = container.materials[subset.subset];
  SFieldMaterialExtend& extend = *subset.extend;
  if (!material.texture) return;
  const std::string& texture = material.texture->FileName();
  if (subset.flags & material_flag::multi)
    material.second_texture = D3D_LoadTexture(ExtendTexturePath(texture, extend.multiTexture));
  if (subset.flags & material_flag::cube_map)
    extend.cubeMap = D3D_LoadCubeTexture(ExtendTexturePath(texture, extend.cubeTexture));
  // The vector already has its final length; the position of a frame in it is also the number that
  // goes into its path.
  for (size_t frame = 0; frame < extend.animeFrames.size(); ++frame)
    extend.animeFrames[frame] = D3D_LoadTexture(AnimeFramePath(texture, static_cast<int>(frame)));
}

gfx::VertexLayout WantedLayout(const gfx::VertexLayout& layout, uint32_t flags) {
  gfx::VertexLayout wanted = layout.with(Attribute::Diffuse);
  if (flags & material_flag::multi) wanted = wanted.with(Attribute::TexCoord1);
  // Without pixel shader 2 a normal-mapped part gets no tangent frame, so its vertices stay
  // smaller.
  if ((flags & material_flag::normal_map) && CanUsePixelShader2())
    wanted = wanted.with(Attribute::Normal).with(Attribute::Tangent).with(Attribute::Binormal);
  return wanted;
}

// Normals that came with the mesh are kept. They have to be there before `FixTangentFrame`, which
// turns each tangent about its normal. A failure is only logged and loading goes on, but tangents
// that could not be computed are not turned.
void ComputeTangentFrame(mesh::Mesh& mesh, const D3DMesh& container, bool had_normals) {
  if (!had_normals && failed(mesh::compute_normals(mesh, container.adjacency))) LogPrintf("D3DXComputeNormals: error.");
  if (failed(mesh::compute_tangents(mesh, container.adjacency)))
    LogPrintf("D3DXComputeTangent: error.");
  else
    FixTangentFrame(mesh);
}

/// Gives the vertices what the renderer reads: a colour always, and with shaders a second coordinate and the tangent
/// frame where the part needs them.
void ExtendVertexLayout(D3DMesh& container, uint32_t flags) {
  mesh::Mesh& working = container.WorkingMesh();
  const gfx::VertexLayout wanted = WantedLayout(working.layout(), flags);
  if (wanted == working.layout()) return;
  // This must be asked of the old layout: the clone has room for normals even when there were none
  // to copy.
  const bool had_normals = working.layout().has(Attribute::Normal);
  mesh::Mesh clone = working.clone(wanted);
  if (CanUsePixelShader2() && (flags & material_flag::normal_map)) ComputeTangentFrame(clone, container, had_normals);
  // With a skin, `container.mesh` gets the same layout as well; the computed tangent frame goes
  // only into the clone that replaces the working mesh.
  if (container.skin) container.mesh = container.mesh.clone(wanted);
  working = std::move(clone);
}

// Scales the first coordinates into the second set, for this subset's vertices only. With scales 4
// and 2, (0.25, 0.5) becomes (1, 1). Nothing happens when the mesh lacks either set.
void SpreadSecondCoordinates(D3DMesh& container, const SModelSubset& subset) {
  mesh::Mesh& working = container.WorkingMesh();
  const auto first = working.read<Attribute::TexCoord0>();
  const auto second = working.edit<Attribute::TexCoord1>();
  if (first.empty() || second.empty()) return;
  const SFieldMaterialExtend& extend = *subset.extend;
  for (const uint32_t vertex : subset.vertices)
    second[vertex] = {first[vertex].x * extend.multiScaleU, first[vertex].y * extend.multiScaleV};
}

void GatherWater(const D3DMesh& container, const SModelSubset& subset, SFieldLoadContext& context) {
  const mesh::Mesh& mesh = container.mesh;
  // A subset without faces adds nothing to the centre sums, the height or the count, though its
  // normals are still looked at below.
  if (mesh.subset(static_cast<uint32_t>(subset.subset)).face_count != 0) {
    const math::Box box = IndexedBoundingBox(subset.vertices, mesh);
    context.waterSumX += subset.center.x;
    context.waterSumZ += subset.center.z;
    // The first part sets the height outright, so the starting value of `waterHeight` has no say.
    // After that the lowest bottom wins: 12, 9 and 15 give 12, 9 and 9.
    context.waterHeight = context.waterCount == 0 ? box.min.y : std::min(context.waterHeight, box.min.y);
    ++context.waterCount;
  }
  const auto normals = mesh.read<Attribute::Normal>();
  if (normals.empty()) return;
  // Over all water parts, the normal that points up the most is kept; a tie leaves the earlier
  // one.
  for (const uint32_t vertex : subset.vertices)
    if (normals[vertex].y > context.waterNormal.y) context.waterNormal = normals[vertex];
}

void PrepareSeeThrough(const D3DMesh& container, SModelSubset& subset) {
  const math::Box box = IndexedBoundingBox(subset.vertices, container.mesh);
  // A minimum above the maximum means that the box encloses no vertex. Such a part has nothing to
  // fade, so it goes back to the plain hook and loses its flag.
  if (box.min.x > box.max.x) {
    subset.flags &= ~material_flag::trans;
    subset.onUpdate = nullptr;
    subset.onDraw = DrawFieldMaterial;
    return;
  }
  STransExtend& trans = subset.extend->trans;
  trans.mode = trans_mode_loaded;
  trans.boxMin = box.min;
  trans.boxMax = box.max;
}

}  // namespace

void PrepareFieldMaterial(CModel&, D3DFrame&, D3DMesh& container, SModelSubset& subset, SFieldLoadContext& context) {
  // The helpers below dereference the extension and index the materials without checking, so this
  // test guards them all.
  if (!subset.extend || container.materials.empty() || subset.subset >= std::ssize(container.materials)) return;
  InstallHooks(container, subset, context);
  context.materialFlags |= subset.flags & gathered_flags;
  LoadExtraTextures(container, subset);
  // Copied after `InstallHooks`, which sets the blend of pocket and clip parts to copy.
  subset.extend->blend = subset.blend;
  ExtendVertexLayout(container, subset.flags);
  if (subset.flags & material_flag::multi) SpreadSecondCoordinates(container, subset);
  if (subset.flags & (material_flag::reflect | material_flag::under_water)) GatherWater(container, subset, context);
  if (subset.flags & material_flag::trans) PrepareSeeThrough(container, subset);
}

Result FixTangentFrame(mesh::Mesh& mesh) {
  const auto normals = mesh.read<Attribute::Normal>();
  const auto tangents = mesh.edit<Attribute::Tangent>();
  const auto binormals = mesh.edit<Attribute::Binormal>();
  if (normals.empty() || tangents.empty() || binormals.empty()) return Result::InvalidCall;
  for (size_t vertex = 0; vertex < normals.size(); ++vertex) {
    const math::Vector3 n = normals[vertex];
    const math::Vector3 t = tangents[vertex];
    // Both results come from the old tangent, which is why it is copied first; the old binormal is
    // not read. For level ground, n = (0, 1, 0) gives an angle of 0, so with t = (1, 0, 0) the new
    // binormal is (1, 0, 0) and the new tangent is t × n = (0, 0, 1).
    const math::Vector3 turned = transform_normal(t, math::Matrix::rotation_axis(n, std::atan2(-n.z, n.x)));
    tangents[vertex] = cross(t, n);
    binormals[vertex] = turned;
  }
  return Result::Ok;
}
