/*
 * Lists the field's globals for restoring and then passes on to the world's list; resets run in
 * the order added, so the field's go first. The effect slot and the shadow map are made anew
 * instead of copied.
 */
#include "field/support/fresh_state.h"

#include "field/model/model.h"
#include "field/object/command_block.h"
#include "field/object/scene_field.h"
#include "field/object/scene_object.h"
#include "field/render/field_effect.h"
#include "field/render/field_map.h"
#include "field/render/shadow_map.h"
#include "world/support/fresh_state.h"

void KeepFieldFresh(FreshProcess& fresh) {
  using namespace tessar;
  fresh.keep(CurrentBlock, SceneCommandBlocks, SceneObjectList, SceneFieldEnv)
      .renew(FieldEffectSlot, FieldShadowMap)
      .keep(FieldImages, FieldRenderFlags, FieldPass, FieldPassHook, WaterPoint, WaterNormal, WaterPlane)
      .keep(ModelClock, ModelLayerMax, PrepareMaterialHook);
  KeepWorldFresh(fresh);
}
