#include <string_view>

#include "bindings/families.h"
#include "field/object/scene_object.h"

namespace bindings {

namespace {

using tessar::CObject;
using tessar::FindObject;

/// Runs `change` on the object with the tag, if there is one.
template <class Change>
void With(int32_t tag, Change change) {
  if (CObject* object = FindObject(tag)) change(*object);
}

/// What `read` says of the object with the tag, or `none` without one.
template <class Read>
auto Ask(int32_t tag, Read read, decltype(read(std::declval<CObject&>())) none = {}) {
  CObject* object = FindObject(tag);
  return object ? read(*object) : none;
}

}  // namespace

void BindSceneObjects(Module& module) {
  module.Function("OBJ_SetActive", [](int32_t tag, bool on) { With(tag, [=](CObject& o) { o.SetFlag(CObject::active_flag, on); }); });
  module.Function("OBJ_SetVisible", [](int32_t tag, bool on) { With(tag, [=](CObject& o) { o.SetFlag(CObject::visible_flag, on); }); });
  module.Function("OBJ_SetParam", [](int32_t tag, int32_t index, int32_t value) { With(tag, [=](CObject& o) { o.SetParam(index, value); }); });
  module.Function("OBJ_SetPos", [](int32_t tag, float x, float y, float z) { With(tag, [=](CObject& o) { o.SetPos(x, y, z); }); });
  module.Function("OBJ_SetOffset", [](int32_t tag, float x, float y, float z) { With(tag, [=](CObject& o) { o.SetOffset(x, y, z); }); });
  module.Function("OBJ_SetScale", [](int32_t tag, float x, float y, float z) { With(tag, [=](CObject& o) { o.SetScale(x, y, z); }); });
  module.Function("OBJ_SetCenter", [](int32_t tag, float x, float y, float z) { With(tag, [=](CObject& o) { o.SetCenter(x, y, z); }); });
  module.Function("OBJ_SetAngle", [](int32_t tag, float yaw, float pitch, float roll) { With(tag, [=](CObject& o) { o.SetAngle(yaw, pitch, roll); }); });
  module.Function("OBJ_SetColor", [](int32_t tag, float r, float g, float b, float a) { With(tag, [=](CObject& o) { o.SetColor(r, g, b, a); }); });
  module.Function("OBJ_SetDirID", [](int32_t tag, int32_t dir) { With(tag, [=](CObject& o) { o.SetDirID(dir); }); });
  module.Function("OBJ_SetAnime", [](int32_t tag, std::string_view name, bool loop) {
    With(tag, [=](CObject& o) {
      o.ResetAnime();
      o.SetAnime(name, loop, 0);
    });
  });
  module.Function("OBJ_SetTimeRate", [](int32_t tag, double rate) { With(tag, [=](CObject& o) { o.SetTimeRate(rate); }); });
  module.Function("OBJ_Backup", [](int32_t tag) { With(tag, [](CObject& o) { o.Backup(); }); });
  module.Function("OBJ_Restore", [](int32_t tag) { With(tag, [](CObject& o) { o.Restore(); }); });

  module.Function("OBJ_GetParam", [](int32_t tag, int32_t index) { return Ask(tag, [=](CObject& o) { return o.GetParam(index); }); });
  module.Function("OBJ_GetPosX", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetPos().x; }); });
  module.Function("OBJ_GetPosY", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetPos().y; }); });
  module.Function("OBJ_GetPosZ", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetPos().z; }); });
  module.Function("OBJ_GetOffsetX", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetOffset().x; }); });
  module.Function("OBJ_GetOffsetY", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetOffset().y; }); });
  module.Function("OBJ_GetOffsetZ", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetOffset().z; }); });
  module.Function("OBJ_GetScaleX", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetScale().x; }); });
  module.Function("OBJ_GetScaleY", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetScale().y; }); });
  module.Function("OBJ_GetScaleZ", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetScale().z; }); });
  module.Function("OBJ_GetCenterX", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetCenter().x; }); });
  module.Function("OBJ_GetCenterY", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetCenter().y; }); });
  module.Function("OBJ_GetCenterZ", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetCenter().z; }); });
  module.Function("OBJ_GetYaw", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetAngle().y; }); });
  module.Function("OBJ_GetPitch", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetAngle().x; }); });
  module.Function("OBJ_GetRoll", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetAngle().z; }); });
  module.Function("OBJ_GetColorR", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetColor().x; }); });
  module.Function("OBJ_GetColorG", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetColor().y; }); });
  module.Function("OBJ_GetColorB", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetColor().z; }); });
  module.Function("OBJ_GetColorA", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetColor().w; }); });
  module.Function("OBJ_GetDirID", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetDirID(); }, -1); });
  module.Function("OBJ_GetAnimeTime", [](int32_t tag, std::string_view name) { return Ask(tag, [=](CObject& o) { return o.GetAnimeTime(name); }); });
  module.Function("OBJ_GetTimeRate", [](int32_t tag) { return Ask(tag, [](CObject& o) { return o.GetTimeRate(); }); });
}

}  // namespace bindings
