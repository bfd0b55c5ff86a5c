#pragma once

#include <cstdint>
#include <span>

#include "device/mesh/container.h"
#include "device/mesh/frame.h"
#include "field/format/material_extend.h"
#include "field/model/model.h"
#include "platform/gfx/texture_stage.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/result.h"

// The draw hooks of field materials. Each draws the subset as its extension asks, in the pass that `FieldPass` names,
// and answers 1, so that the plain drawing never runs for field models.

int DrawFieldMaterial(CModel& model, D3DFrame& frame, D3DMesh& container, SModelSubset& subset, ModelContext context);

/// Draws the subset with the device's states as they are, setting neither material nor texture: it marks the stencil.
int DrawClipSubset(CModel& model, D3DFrame& frame, D3DMesh& container, SModelSubset& subset, ModelContext context);

/// Fades a see-through part while it hides the point that the camera looks at, and back once it is clear.
void UpdateTransSubset(CModel& model, D3DFrame& frame, D3DMesh& container, SModelSubset& subset, ModelContext context,
                       double elapsed);
int DrawTransSubset(CModel& model, D3DFrame& frame, D3DMesh& container, SModelSubset& subset, ModelContext context);

/// Draws once or twice with the part's depth and cull settings; the cull directions swap in the mirrored image and for
/// mirrored models.
void DrawSubsetStates(const D3DMesh& container, const SModelSubset& subset, bool reflection_pass, bool mirrored);

/// `InvalidCall` when the mesh has no normals.
platform::Result SetSubsetNormals(D3DMesh& container, std::span<const uint32_t> vertices, math::Vector3 normal);
/// Sets the alpha of the vertices' colours, 0 to 1; `InvalidCall` when they have none.
platform::Result SetSubsetAlpha(D3DMesh& container, std::span<const uint32_t> vertices, float alpha);

/// The texture offset of a scroll at a time: running on, or swinging to and fro over `scrollPeriod`.
math::Vector2 ScrollOffset(const SCommonMaterialExtend& scroll, double time);
/// Stage 0 only moves; the stage over it is also shrunk and turned, so that the two layers never line up.
math::Matrix MakeScrollMatrix(int stage, math::Vector2 offset, bool animated);
void SetTextureScroll(int stage, const SCommonMaterialExtend& scroll, double time, bool animated);

/// The filters and anisotropy of the samplers `first` to `last`.
void SetSamplerFilters(int first, int last, gfx::Filter minification, gfx::Filter magnification, uint32_t anisotropy);

/// The frame of a texture animation at a time; 0 while the period is 0.
size_t AnimeFrameAt(size_t frames, double time, float period);
