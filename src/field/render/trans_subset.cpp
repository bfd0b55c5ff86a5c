/*
 * Fades a model part out while it hides what the camera looks at, and back in once it no longer
 * does. The update moves the part's alpha, picks its blend code from that and writes the result to
 * its vertices; the draw then goes by the same alpha. An opaque part takes the ordinary material
 * path, a fading one is drawn in two passes that sort out its depth.
 */
#include <algorithm>

#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "field/render/field_effect.h"
#include "field/render/field_map.h"
#include "field/render/material_drawing.h"
#include "field/render/subset_drawing.h"
#include "platform/gfx/scoped.h"
#include "platform/math/ray.h"
#include "platform/mesh/intersect.h"

namespace {

/// A fading part loses or regains this much alpha a second.
constexpr double fade_speed = 2;

/// Whether the part lies between the point that the camera looks at and the eye, in the part's own space.
bool HidesLookAt(const D3DMesh& container, const SModelSubset& subset) {
  // The world matrix in the device state must already be that of this part. One without an inverse
  // counts as hiding nothing, so the part fades back in.
  const auto to_model = inverse(D3D_State().world);
  if (!to_model) return false;
  const ViewParameters& view = D3DApp->view;
  const math::Vector3 target = transform_coord(view.target, *to_model);
  const math::Vector3 eye = transform_coord(view.eye, *to_model);
  const math::Ray ray{target, eye - target};
  const STransExtend& trans = subset.extend->trans;
  // The box is a cheap first test that spares most parts the search through their triangles.
  if (!math::hits_box(ray, {trans.boxMin, trans.boxMax})) return false;
  return mesh::intersect_subset(container.mesh, static_cast<uint32_t>(subset.subset), ray).has_value();
}

bool InShadowPass() { return FieldPass & (field_pass::casters | field_pass::receivers); }

/// Writes only depth, so that the faded part hides what lies behind it on itself.
void DrawDepthOnly(D3DMesh& container, SModelSubset& subset) {
  gfx::State& state = D3D_State();
  // Source times zero plus target times one leaves the picture's colours as they are.
  state.blend.color = {gfx::BlendFactor::Zero, gfx::BlendFactor::One};
  state.depth.write = true;
  state.alpha_test.enabled = false;
  const D3DMaterial& material = container.materials[subset.subset];
  state.material = material.colors;
  D3D_SetTexture(0, material.texture.get());
  if (!(FieldPass & field_pass::offscreen) && FieldEffectSlot) {
    SelectFieldTechnique(FieldTechnique::DefaultMap);
    SetFieldEffectParams({.texture = material.texture.get(), .normalMap = material.second_texture.get()},
                         default_water_wave, default_under_wave, default_height_scale);
    DrawSubsetMesh(container, subset);
    EndFieldEffect();
  } else {
    DrawSubsetMesh(container, subset);
  }
}

}  // namespace

void UpdateTransSubset(CModel&, D3DFrame&, D3DMesh& container, SModelSubset& subset, ModelContext, double elapsed) {
  if (!subset.extend || !D3DApp) return;
  SFieldMaterialExtend& extend = *subset.extend;
  STransExtend& trans = extend.trans;
  const float before = trans.alpha;
  // A frame of 0.1 s gives a step of 0.2: alpha goes from 1 to 0.8, then 0.6, down to `minAlpha`
  // at the lowest.
  const float step = static_cast<float>(fade_speed * elapsed);
  trans.alpha =
      HidesLookAt(container, subset) ? std::max(trans.minAlpha, before - step) : std::min(1.0f, before + step);
  // The upper clamp gives exactly 1, so this comparison is reliable. The part's own blend code
  // stays in `extend` and comes back with full alpha.
  subset.blend = trans.alpha != 1 ? blend_code::alpha : extend.blend;
  // The vertices are rewritten only when alpha moved. With alpha 0.5 and a diffuse alpha of 0.8
  // they get 0.4.
  if (trans.alpha != before) SetSubsetAlpha(container, subset.vertices, trans.alpha * trans.diffuseAlpha);
}

int DrawTransSubset(CModel& model, D3DFrame& frame, D3DMesh& container, SModelSubset& subset, ModelContext context) {
  if (!subset.extend || InShadowPass() || subset.extend->trans.alpha == 1)
    return DrawFieldMaterial(model, frame, container, subset, context);
  gfx::State& state = D3D_State();
  const gfx::Scoped cull(state.cull);
  // An opaque part lays down its depth first and is then blended without writing depth.
  if (subset.extend->blend == blend_code::copy) {
    DrawDepthOnly(container, subset);
    state.blend.color = gfx::alpha_blending;
    state.depth.write = false;
    DrawFieldMaterial(model, frame, container, subset, context);
    return 1;
  }
  // A part that blends by itself shows both sides. The first pass draws the pixels that pass the
  // alpha test and writes their depth; the second, with the test reversed, adds the fainter ones
  // without depth.
  state.cull = gfx::Cull::None;
  state.depth.write = true;
  state.alpha_test.enabled = true;
  DrawFieldMaterial(model, frame, container, subset, context);
  state.alpha_test.compare = gfx::Compare::Less;
  state.depth.write = false;
  DrawFieldMaterial(model, frame, container, subset, context);
  // Back to the comparison that the first pass counts on.
  state.alpha_test.compare = gfx::Compare::GreaterEqual;
  return 1;
}
