/*
 * Advances the effect test's field and its effects, and draws the whole scene through the field
 * renderer. Draw puts the camera, light and fog of the shared SceneFieldEnv into the device state,
 * installs DrawStage as the FieldPassHook and starts the renderer, which calls back at its stages.
 * DrawSceneStage then decides which scene objects and which effect types take their turn there.
 * The render state is shared by all of them, so changes are mostly held in scoped guards that put
 * the old values back.
 */
#include "field/object/field_object.h"

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "device/graphics/camera.h"
#include "device/graphics/drawing.h"
#include "device/graphics/state/quality.h"
#include "device/sprite/sprite.h"
#include "effect/light/light.h"
#include "effect/list/effect_list.h"
#include "effect/list/effect_pass.h"
#include "effect/list/effect_slots.h"
#include "effect/particle/billboard_camera.h"
#include "effect/resources/reduction.h"
#include "field/format/field_extend.h"
#include "field/format/field_paths.h"
#include "field/format/xfile_extend.h"
#include "field/object/scene_field.h"
#include "field/render/field_frame.h"
#include "platform/files/game_path.h"
#include "platform/gfx/scoped.h"

namespace tessar {

namespace {

constexpr uint32_t opaque_black = 0xFF000000;
constexpr uint32_t shadow_passes = field_pass::casters | field_pass::receivers;
/// The alpha below which the cut-out cells of sprites leave no mark in the depth buffer.
constexpr uint32_t cut_out_reference = 96;

// The effect types that the stages draw.
constexpr int cut_out_effects = 0;
constexpr int first_effects = 1;
constexpr int blended_effects = 2;
constexpr int overlay_effects = 3;
constexpr int brightened_effects = 4;
constexpr int additive_effects = 5;
constexpr int subtractive_effects = 6;
constexpr int last_effects = 8;

// An absolute name is used as it is; any other is looked up among the mesh resources.
std::string MeshPath(std::string_view name) {
  return platform::is_absolute(name) ? std::string(name) : GetResourcePath(ResourceKey::Mesh, name);
}

bool HasLiveEffects() {
  for (int type = 0; type < effect_type_count; ++type) {
    if (EffectList().LiveCount(type) > 0) return true;
  }
  return false;
}

bool Live(int type) { return EffectList().LiveCount(type) > 0; }

/// Draws the live effects of one type with the states as they are.
void EffectPass(int type) {
  UpdateBillboardCamera();
  const gfx::Scoped world(D3D_State().world);
  // The range below covers the entire effect list, and the wanted type reaches it only through
  // this global, so it must be set before the call.
  currentDrawType = type;
  globalDrawMask = every_effect_mask;
  DrawEffectRange(EffectList().Size());
}

void BrightEffectPass(int type) {
  // Doubles the product of the first texture stage: 0.5 times 0.4 gives 0.4 instead of 0.2. The
  // guard restores the old operation after the pass.
  const gfx::Scoped doubling(D3D_State().stages[0].color.op, gfx::StageOp::Modulate2x);
  EffectPass(type);
}

void DrawObjects(int sub_pass) {
  // A copy, so that an object stays whole while it draws, whatever a draw does to the list.
  const std::vector<ObjectHandle> objects = SceneObjectList;
  for (const ObjectHandle& object : objects) object->DrawPass(sub_pass, 1);
}

/// The flat states that the scene leaves behind: blended, unlit and without depth.
void ResetRenderStates() {
  gfx::State& state = D3D_State();
  state.alpha_test.enabled = false;
  state.blend.enabled = true;
  state.blend.color.src = gfx::BlendFactor::SrcAlpha;
  state.blend.color.dest = gfx::BlendFactor::InvSrcAlpha;
  state.fog.enabled = false;
  state.lighting = false;
  state.specular = false;
  state.depth.test = false;
  state.depth.write = false;
}

/// Sprites first draw their solid cells with depth, then their soft ones over them without.
void DrawAlphaStage(bool effects) {
  gfx::State& state = D3D_State();
  // No guard in the block below covers the comparison, because the changed one has to outlast the
  // block for the soft cells. It is therefore saved here and put back by hand at the end.
  const gfx::Compare alpha_compare = state.alpha_test.compare;
  {
    const gfx::Scoped depth_test(state.depth.test, true);
    const gfx::Scoped depth_write(state.depth.write, true);
    const gfx::Scoped alpha_test(state.alpha_test.enabled, false);
    const gfx::Scoped alpha_reference(state.alpha_test.reference);
    DrawEffectPass(cut_out_effects);
    // Comes after the cut-out effects, which draw with the alpha test off. An alpha of 96 passes
    // and 95 does not. The guards on the flag and the reference undo this assignment when the
    // block ends.
    state.alpha_test = {true, gfx::Compare::GreaterEqual, cut_out_reference};
    DrawObjects(0);
    state.depth.write = false;
    state.alpha_test.compare = gfx::Compare::Less;
  }
  DrawObjects(1);
  if (effects && (Live(blended_effects) || Live(overlay_effects))) {
    EffectPass(blended_effects);
    EffectPass(overlay_effects);
  }
  // Left at "less", it would turn every later cut-out inside out.
  state.alpha_test.compare = alpha_compare;
}

void DrawSceneStage(uint32_t stage) {
  const bool effects = HasLiveEffects();
  switch (stage) {
    case field_stage::alpha0:
      if (effects && Live(first_effects)) {
        // Drawn twice on purpose of the stage, so that each effect is laid over itself and counts
        // double in the blend.
        EffectPass(first_effects);
        EffectPass(first_effects);
      }
      break;
    case field_stage::alpha: DrawAlphaStage(effects); break;
    case field_stage::add0:
      if (effects && Live(brightened_effects)) {
        // The same effects go down twice, first with doubled colour and then plain.
        BrightEffectPass(brightened_effects);
        EffectPass(brightened_effects);
      }
      break;
    case field_stage::add:
      DrawObjects(2);
      // The overlay type is drawn here as well as in the alpha stage, so either type being live is
      // enough to enter.
      if (effects && (Live(additive_effects) || Live(overlay_effects))) {
        BrightEffectPass(additive_effects);
        EffectPass(overlay_effects);
      }
      break;
    case field_stage::sub: {
      // Copied for the same reason as in DrawObjects. One loop serves both calls, so each object's
      // shadow directly follows its own last pass.
      const std::vector<ObjectHandle> objects = SceneObjectList;
      for (const ObjectHandle& object : objects) {
        object->DrawPass(3, 1);
        object->DrawShadow();
      }
      if (effects && Live(subtractive_effects)) EffectPass(subtractive_effects);
      break;
    }
    case field_stage::frame_end:
      // Has to come first: the last effects draw with these flat states and, without a depth test,
      // lie over the finished scene.
      ResetRenderStates();
      if (effects && Live(last_effects)) EffectPass(last_effects);
      break;
    default: break;
  }
}

}  // namespace

bool LoadFieldEnv(std::string_view path) {
  // Starting from defaults keeps values of the previous field from showing through where the new
  // file sets none. The second reset drops whatever a failed load had already written.
  SceneFieldEnv = SFieldEnv();
  if (LoadFieldExtend(SceneFieldEnv, MeshPath(FieldEnvPath(path)))) return true;
  SceneFieldEnv = SFieldEnv();
  return false;
}

CFieldObj::~CFieldObj() {
  // Draw leaves the hook in place with a bare pointer to this object, so it must go with it. A
  // hook that belongs to another field is left alone.
  if (FieldPassHook.context == this) FieldPassHook = {};
}

bool CFieldObj::Load(std::string_view name) {
  // The old maps go before the new one is read, so the list holds one map at most, and after a
  // failure it is empty, which makes Update and Draw do nothing.
  Unload();
  Ref<CFieldMap> map = MakeRef<CFieldMap>();
  // Works by its lifetime: the reduction has to be in force while the model below loads.
  const ScopedTextureReduction reduction(FieldReduce);
  const std::string path = MeshPath(name);
  const std::unique_ptr<CXFileExtend> extension = LoadXFileExtend(path);
  CModel* model = CFieldMap::Load(*map, path, extension.get(), &SceneFieldEnv, false);
  if (!model) return false;
  if (model->data && model->data->HasAnimation()) model->data->SetAnimation(0);
  maps.push_back(std::move(map));
  return true;
}

void CFieldObj::Update(double dt) {
  if (!IsActive() || maps.empty()) return;
  const double step = RunCommands(dt);
  // Cleared at every step, so a shake lasts only as long as something keeps setting it.
  SceneFieldEnv.cameraShake = 0;
  ModelClock += step;
  // The list is tested again because a command run above may have unloaded the maps.
  AnimateAllModels(step, maps.empty() ? nullptr : maps.front().get());
  UpdateModelLayerMax();
  UpdateBillboardCamera();
  ApplyEffectLights();
  UpdateAllEffects(step);
}

// The base class lets every stage through; a derived field can override this to hold stages back.
bool CFieldObj::PassHook(uint32_t /*stage*/, uint32_t /*pass*/, CFieldMap* /*map*/) { return true; }

void CFieldObj::Draw(std::optional<math::Rect> rect, const D3DTexture* target) {
  if (!IsVisible() || maps.empty()) return;
  ApplyTextureFilter(0, TextureFilterMin, TextureFilterMag);
  SetFieldViewport(rect);
  const gfx::Viewport& viewport = D3D_State().viewport;
  SFieldEnv& env = SceneFieldEnv;
  // Needs the viewport set just above: 800 by 600 gives 1.33. The projection then takes its aspect
  // from here.
  env.aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
  env.ApplyView();
  D3D_SetProjectionMatrix(env.fov, env.aspect, env.zNear, env.zFar);
  env.ApplyLights();
  env.ApplyAmbient();
  D3D_State().specular = env.specular != 0;
  env.ApplyFog();
  D3D_UpdateScreenTransform();
  // Clears the marks of the previous picture before any sprite gets its turn in this one.
  SpriteList::ForEach([](ISprite& sprite) { sprite.drawn = false; });
  if (rect && (rect->left != 0 || rect->top != 0)) D3D_ColorFillRect(rect, opaque_black);
  if (!FieldMapList.empty()) {
    UpdateBillboardCamera();
    ApplyEffectLights();
    FieldPassHook = {DrawStage, this};
    DrawFieldMap(target, &env, rect, nullptr);
  } else {
    // Without field maps the renderer is not started, so no stage comes and neither objects nor
    // effects draw; the area is only cleared to black.
    D3D_SetRenderTarget(nullptr);
    if (gfx::Device* device = D3D_Device()) device->clear({.color = opaque_black, .depth = 1.0f, .area = rect});
  }
  ResetRenderStates();
  SetFieldViewport(rect);
}

int CFieldObj::DrawStage(void* context, uint32_t stage, uint32_t pass, CFieldMap* map) {
  // Shadow passes belong to the field models alone; objects and effects stay out of them.
  if (pass & shadow_passes) return 1;
  gfx::State& state = D3D_State();
  // Objects and effects start from an identity world matrix, and the renderer gets its own back
  // afterwards.
  const gfx::Scoped world(state.world, math::Matrix::identity());
  auto& field = *static_cast<CFieldObj*>(context);
  if (field.PassHook(stage, pass, map)) DrawSceneStage(stage);
  return 1;
}

}  // namespace tessar
