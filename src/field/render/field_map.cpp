#include "field/render/field_map.h"

#include <algorithm>

#include "field/format/field_env.h"
#include "field/format/xfile_extend.h"
#include "field/render/field_effect.h"
#include "field/render/material_preparation.h"
#include "field/render/shadow_map.h"
#include "platform/files/game_path.h"
#include "platform/text/sjis.h"

namespace {

/// Folds the water and reflecting surfaces of a newly loaded model into the shared water plane.
void GatherWaterPlane(const SFieldLoadContext& context) {
  const auto count = static_cast<float>(context.waterCount);
  const math::Vector3 point{context.waterSumX / count, context.waterHeight, context.waterSumZ / count};
  const math::Vector3 normal = normalize(context.waterNormal);
  if (WaterNormal != math::Vector3{}) {
    // Both are averaged as they are: the normal is not made unit length again.
    WaterPoint = (WaterPoint + point) * 0.5f;
    WaterNormal = (WaterNormal + normal) * 0.5f;
  } else {
    WaterPoint = point;
    WaterNormal = normal;
  }
  WaterPlane = math::Plane::from_point_normal(WaterPoint, WaterNormal);
}

/// What the first map of a new set starts from. The images are none already: the last map released them.
void ResetSharedState() {
  FieldImages = {};
  FieldShadowMap = nullptr;
  FieldEffectSlot = nullptr;
  FieldRenderFlags = 0;
  FieldPass = field_pass::main;
  FieldPassHook = {};
  WaterPoint = WaterNormal = {};
  WaterPlane = {};
}

void ReleaseSharedState() {
  FieldImages = {};
  FieldShadowMap = nullptr;
  DestroyFieldEffect();
}

}  // namespace

CFieldMap::CFieldMap() {
  if (FieldMapList.empty()) ResetSharedState();
  FieldMapList.push_back(this);
}

CFieldMap::~CFieldMap() {
  model = nullptr;
  std::erase(FieldMapList, this);
  if (FieldMapList.empty()) ReleaseSharedState();
}

CModel* CFieldMap::Load(CFieldMap& map, std::string_view path, const CXFileExtend* extension, const SFieldEnv* env,
                        bool unique) {
  // The renderer prepares the materials of field models, unless a caller put its own preparation in place.
  if (!PrepareMaterialHook) PrepareMaterialHook = PrepareFieldMaterial;
  SFieldLoadContext context{.extension = extension, .environment = env};
  const bool shared = FindFieldMap(platform::file_name(path)) != nullptr;
  map.model = nullptr;
  map.model = MakeRef<CModel>();
  if (failed(map.model->Load(path, context, unique))) {
    map.model = nullptr;
    return nullptr;
  }
  if (!shared) {
    FieldRenderFlags |= context.materialFlags | field_render_switches;
    if (context.waterCount > 0) GatherWaterPlane(context);
  }
  return map.model.get();
}

CFieldMap* FindFieldMap(std::string_view name) {
  const auto found = std::ranges::find_if(FieldMapList, [name](const CFieldMap* map) {
    return map->model && map->model->data && sjis::equal_ignoring_case(map->model->data->Name(), name);
  });
  return found == FieldMapList.end() ? nullptr : *found;
}
