/*
 * Draws one subset of a field model with its material, in the way that the current FieldPass asks
 * for. DrawFieldMaterial drops subsets that the pass leaves out, applies the material's own state
 * through a MaterialScope, and hands over to the caster, receiver or colour drawing. Colour goes
 * through a normal-map technique in the main pass where a map is at hand, and otherwise through
 * the texture stages. The scope's destructor takes the changes back, so the next subset starts
 * from the pass's state.
 */
#include "field/render/material_drawing.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "field/format/field_paths.h"
#include "field/render/field_effect.h"
#include "field/render/field_map.h"
#include "field/render/render_targets.h"
#include "field/render/shadow_map.h"
#include "field/render/subset_drawing.h"
#include "platform/gfx/scoped.h"
#include "platform/math/convert.h"
#include "platform/math/quaternion.h"

namespace {

/// The depth that one step of a part's `zBias` pulls it towards the eye.
constexpr float depth_bias_step = 1.0f / 65536;

// Offscreen passes leave out reflecting and underwater parts. Of the rest, the reflection pass
// drops not_reflected and other passes drop reflection_only, so a part with both flags is drawn in
// none.
bool SkippedInPass(uint32_t flags, uint32_t pass) {
  using namespace material_flag;
  if ((flags & (reflect | under_water)) && (pass & field_pass::offscreen)) return true;
  if ((pass & field_pass::reflection) && (flags & not_reflected)) return true;
  return !(pass & field_pass::reflection) && (flags & reflection_only);
}

bool IsMainPass() { return !(FieldPass & field_pass::offscreen); }

// Animation frames, where there are any, take the place of the material's own texture. The pointer
// is borrowed and may be null, which DrawColour checks before it selects an effect.
const D3DTexture* SubsetTexture(const D3DMesh& container, const SModelSubset& subset, double time) {
  const SFieldMaterialExtend& extend = *subset.extend;
  if (!extend.animeFrames.empty())
    return extend.animeFrames[AnimeFrameAt(extend.animeFrames.size(), time, extend.animePeriod)].get();
  return container.materials[subset.subset].texture.get();
}

/// Gives an evenly lit part the normals that face light 0, once for each direction that the light takes. Skinning
/// makes the drawn copy of a skinned mesh again from its unbent source, so such a part takes them at every draw.
void FaceTheLight(D3DMesh& container, SModelSubset& subset) {
  const gfx::LightSlot& light = D3D_State().lights[0];
  // With the light off, the part keeps the normals from its last update.
  if (!light.enabled) return;
  const math::Vector3 towards = -light.light.direction;
  // The last direction is kept in the subset, so the vertices are rewritten only when the light
  // has turned. The compare is exact: any change, however small, counts.
  if (towards == subset.lightDir && !container.skin) return;
  SetSubsetNormals(container, subset.vertices, towards);
  subset.lightDir = towards;
}

/// The turn that makes a part face the camera: about the vertical by its yaw, about its side by its pitch, or both.
std::optional<math::Matrix> TraceRotation(uint32_t flags) {
  const bool yaw = flags & material_flag::trace_yaw;
  const bool pitch = flags & material_flag::trace_pitch;
  if (!yaw && !pitch) return std::nullopt;
  const ViewParameters& view = D3DApp->view;
  const math::Vector3 d = view.target - view.eye;
  math::Quaternion turn;
  // Looking along +z gives atan2(0, 1) = 0, no turn; looking along +x gives atan2(1, 0), a quarter
  // turn.
  if (yaw) turn = math::Quaternion::rotation_axis({0, 1, 0}, std::atan2(d.x, d.z));
  if (pitch) {
    // A level view has d.y = 0, so acos(0) minus a quarter turn is 0. Looking down at 45 degrees
    // gives 45 - 90 = -45 degrees. The eye and the target must differ, as their distance divides
    // here.
    const float angle = std::acos(-d.y / length(d)) - std::numbers::pi_v<float> / 2;
    const math::Quaternion tilt = math::Quaternion::rotation_axis(cross(view.up, d), angle);
    turn = yaw ? turn * tilt : tilt;
  }
  return math::to_matrix(turn);
}

/// Loads the normal map on first need, and lets it go while it cannot be used.
void PrepareNormalMap(D3DMaterial& material, SModelSubset& subset) {
  if (!(subset.flags & material_flag::normal_map)) return;
  // The flag stays set while the map is dropped, so the map is loaded again once bump mapping and
  // the effect are back.
  if (!BumpEnable || !FieldEffectSlot) {
    material.second_texture = nullptr;
    return;
  }
  if (material.second_texture) return;
  const std::string path =
      material.texture ? ExtendTexturePath(material.texture->FileName(), subset.extend->normalTexture) : std::string();
  // The divisor holds only for this load and returns to its former value on leaving.
  const gfx::Scoped divisor(TextureSizeDivisor, static_cast<int32_t>(FieldTextureDivisor(FieldReduce)));
  if (!path.empty()) material.second_texture = D3D_LoadTexture(path);
  // Clearing the flag keeps a missing map from being looked for at every draw; from then on the
  // subset is drawn without one. The same happens when there is no base texture to derive the path
  // from.
  if (!material.second_texture) subset.flags &= ~material_flag::normal_map;
}

// For water the underwater image decides first: without it the result is WaterMap even for a part
// that reflects. With it, a reflection or cube map gives WaterUnderMap, and neither gives
// UnderMap. Other parts use the height scale only when they reflect nothing.
FieldTechnique NormalMapTechnique(const SModelSubset& subset, bool reflect, bool cube, bool under) {
  if (subset.flags & material_flag::water) {
    if (!under) return FieldTechnique::WaterMap;
    return reflect || cube ? FieldTechnique::WaterUnderMap : FieldTechnique::UnderMap;
  }
  if (reflect || cube) return FieldTechnique::ReflectMap;
  return subset.extend->heightScale == 0 ? FieldTechnique::NormalMap : FieldTechnique::ParallaxMap;
}

void DrawNormalMapped(const D3DMesh& container, const SModelSubset& subset, const D3DTexture* texture,
                      const D3DMaterial& material, bool mirrored) {
  const SFieldMaterialExtend& extend = *subset.extend;
  // A feature counts only when the material asks for it and its image exists, so an absent image
  // leads to a simpler technique.
  const bool reflect = (subset.flags & material_flag::reflect) && FieldImages.reflect;
  const bool cube = (subset.flags & material_flag::cube_map) && extend.cubeMap;
  const bool under = extend.underWave != 0 && FieldImages.under;
  D3D_SetTexture(0, texture);
  SelectFieldTechnique(NormalMapTechnique(subset, reflect, cube, under));
  SetFieldEffectParams({.texture = texture,
                        .normalMap = material.second_texture.get(),
                        .reflect = FieldImages.reflect.get(),
                        .cubeMap = extend.cubeMap.get(),
                        .under = under ? FieldImages.under.get() : nullptr},
                       extend.waterWave, extend.underWave, extend.heightScale);
  // The reflection argument is false because DrawColour comes here in the main pass alone.
  DrawSubsetStates(container, subset, false, mirrored);
}

void LogStageOneCleared() {
  // A failure is logged by the call itself; the drawing goes on.
  D3D_SetTexture(1, nullptr);
}

/// Draws with the device's stages: a second layer, the texture over itself for two scrolls, or the texture alone.
void DrawWithStages(const D3DMesh& container, const SModelSubset& subset, const D3DTexture* texture,
                    const D3DMaterial& material, bool reflection_pass, bool mirrored) {
  gfx::State& state = D3D_State();
  const int32_t scrolls = subset.extend->scrollStages;
  if ((subset.flags & material_flag::multi) && material.second_texture) {
    state.samplers[1].set_address(gfx::Address::Wrap);
    // Stage one is switched on for this draw only. It is disabled again below, so that subsets
    // with one texture are not multiplied by a second layer.
    state.stages[1].color.op = state.stages[1].alpha.op = gfx::StageOp::Modulate;
    D3D_SetTexture(0, texture);
    D3D_SetTexture(1, material.second_texture.get());
    DrawSubsetStates(container, subset, reflection_pass, mirrored);
    state.stages[1].color.op = state.stages[1].alpha.op = gfx::StageOp::Disable;
    LogStageOneCleared();
    if (scrolls != 0) state.stages[1].transform = false;
  } else if (scrolls >= 2) {
    // Both layers are the same texture and read the first set of coordinates; only their scroll
    // transforms differ. The stage goes back to set 1 after the draw.
    state.stages[1].coordinates = 0;
    // Alphas are added while colours are multiplied: layers of 0.5 and 0.3 contribute 0.8 to the
    // alpha, where a product would give 0.15. Stage zero must return to Modulate afterwards for
    // the other draws.
    state.stages[0].alpha.op = state.stages[1].alpha.op = gfx::StageOp::Add;
    state.stages[1].color.op = gfx::StageOp::Modulate;
    state.samplers[1].set_address(gfx::Address::Wrap);
    D3D_SetTexture(0, texture);
    D3D_SetTexture(1, texture);
    DrawSubsetStates(container, subset, reflection_pass, mirrored);
    state.stages[1].coordinates = 1;
    state.stages[1].color.op = state.stages[1].alpha.op = gfx::StageOp::Disable;
    state.stages[0].alpha.op = gfx::StageOp::Modulate;
    LogStageOneCleared();
  } else {
    D3D_SetTexture(0, texture);
    DrawSubsetStates(container, subset, reflection_pass, mirrored);
  }
}

void DrawColour(D3DMesh& container, SModelSubset& subset, const D3DTexture* texture, bool mirrored) {
  D3DMaterial& material = container.materials[subset.subset];
  // This may load or drop the map and may clear the flag, so the test for normal mapping has to
  // come after it.
  PrepareNormalMap(material, subset);
  const bool main = IsMainPass();
  if (main && (subset.flags & material_flag::normal_map) && material.second_texture) {
    DrawNormalMapped(container, subset, texture, material, mirrored);
    return;
  }
  // Selecting a technique does not replace the stage drawing: DrawWithStages still binds the
  // textures and draws. Offscreen passes, and parts without a texture, use the stages with no
  // technique selected here.
  if (main && FieldEffectSlot && texture) {
    const bool two_scrolls = subset.extend->scrollStages >= 2;
    SelectFieldTechnique(two_scrolls ? FieldTechnique::DefaultMap2 : FieldTechnique::DefaultMap);
    SetFieldEffectParams({.texture = texture, .normalMap = material.second_texture.get()}, default_water_wave,
                         default_under_wave, default_height_scale);
  }
  DrawWithStages(container, subset, texture, material, FieldPass & field_pass::reflection, mirrored);
}

void DrawShadowCaster(const D3DMesh& container, const SModelSubset& subset, const D3DTexture* texture, bool mirrored) {
  if (!(subset.flags & material_flag::caster) || !FieldShadowMap) return;
  FieldShadowMap->SetSceneTexture(texture);
  FieldShadowMap->SetMatrices(true, false);
  // Parameters changed inside an open effect pass reach the device only through CommitChanges, so
  // it has to come before the draw.
  if (FieldShadowMap->effect) FieldShadowMap->effect->CommitChanges();
  DrawSubsetStates(container, subset, false, mirrored);
}

void DrawShadowReceiver(const D3DMesh& container, const SModelSubset& subset, const D3DTexture* texture,
                        bool mirrored) {
  if (!(subset.flags & material_flag::receiver) || !FieldShadowMap) return;
  FieldShadowMap->SetReceiver(texture, subset.extend->trans.alpha);
  DrawSubsetStates(container, subset, false, mirrored);
}

/// What a material's draw changes for itself, put back when it ends.
class MaterialScope {
 public:
  explicit MaterialScope(const SModelSubset& subset) : state_(D3D_State()), subset_(subset) {
    // Remembers only what this scope really switches off. If fog was off already, the destructor
    // must not turn it on; the same goes for the lighting.
    fogOff_ = (subset.flags & material_flag::fog_disable) && state_.fog.enabled;
    lightingOff_ = (subset.flags & material_flag::light_disable) && state_.lighting;
    if (fogOff_) state_.fog.enabled = false;
    if (lightingOff_) state_.lighting = false;
  }
  ~MaterialScope() {
    // Matches the limit of the scroll loop in DrawFieldMaterial: a count of 3 still touches stages
    // 0 and 1 only, and a count of 0 touches none.
    const int32_t stages = std::min(subset_.extend->scrollStages, 2);
    for (int stage = 0; stage < stages; ++stage) state_.stages[stage].transform = false;
    // The bias returns to zero, not to an earlier value, so draws outside a scope are expected to
    // use none.
    if (biased_) state_.depth.bias = 0;
    if (savedWorld_) state_.world = *savedWorld_;
    if (fogOff_) state_.fog.enabled = true;
    if (lightingOff_) state_.lighting = true;
    // Called whether or not this draw selected a technique.
    EndFieldEffect();
  }
  // A copy would put the state back a second time.
  MaterialScope(const MaterialScope&) = delete;
  MaterialScope& operator=(const MaterialScope&) = delete;

  void BiasDepth(float z_bias) {
    if (z_bias == 0) return;
    // The fraction is cut off and the sign turned, since smaller depths are nearer: a zBias of 2.7
    // becomes -2/65536, and 0.5 gives no shift at all.
    state_.depth.bias = static_cast<float>(-math::truncate<int32_t>(z_bias)) * depth_bias_step;
    biased_ = true;
  }
  void Turn(const math::Matrix& rotation) {
    // One turn per scope: a second call would save the already turned matrix as the one to
    // restore.
    savedWorld_ = state_.world;
    state_.world = rotation * state_.world;
  }

 private:
  gfx::State& state_;
  const SModelSubset& subset_;
  bool fogOff_ = false;
  bool lightingOff_ = false;
  bool biased_ = false;
  std::optional<math::Matrix> savedWorld_;
};

}  // namespace

// Gives 1 whether the subset was drawn or left out, so the result does not tell the two apart.
int DrawFieldMaterial(CModel& model, D3DFrame&, D3DMesh& container, SModelSubset& subset, ModelContext) {
  const uint32_t pass = FieldPass;
  // The helpers and the scope's destructor use extend without checking it, so a subset that lacks
  // it must stop here.
  if (!subset.extend || SkippedInPass(subset.flags, pass) || !D3DApp) return 1;
  const SFieldMaterialExtend& extend = *subset.extend;
  const bool mirrored = model.flags & CModel::mirrored_flag;
  // Has to exist before the first state change below, and its destructor runs after whichever draw
  // is chosen.
  MaterialScope scope(subset);
  const D3DTexture* texture = SubsetTexture(container, subset, model.time);
  if (subset.flags & material_flag::normal_light) FaceTheLight(container, subset);
  D3D_State().material = container.materials[subset.subset].colors;
  scope.BiasDepth(extend.zBias);
  for (int stage = 0; stage < std::min(extend.scrollStages, 2); ++stage)
    SetTextureScroll(stage, extend, model.time, !extend.animeFrames.empty());
  if (const auto turn = TraceRotation(subset.flags)) scope.Turn(*turn);

  // The casters and receivers bits are set by the pass around its shadow iterations; with neither
  // set, this is a colour draw.
  if (pass & field_pass::casters)
    DrawShadowCaster(container, subset, texture, mirrored);
  else if (pass & field_pass::receivers)
    DrawShadowReceiver(container, subset, texture, mirrored);
  else
    DrawColour(container, subset, texture, mirrored);
  return 1;
}

// Sends the geometry alone, with no material, texture or pass check. That is enough for a draw
// where only the covered pixels count, as with stencil marks.
int DrawClipSubset(CModel&, D3DFrame&, D3DMesh& container, SModelSubset& subset, ModelContext) {
  DrawSubsetMesh(container, subset);
  return 1;
}
