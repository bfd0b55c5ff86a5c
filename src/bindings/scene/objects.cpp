/*
 * Lets scripts read and change scene objects at once, by tag. Every call looks its object up again
 * and keeps no pointer, so a tag whose object is gone is harmless to use. Vectors are set whole
 * but read one component at a time, since a bound function returns at most one result; two
 * templates produce those getters.
 */
#include <string_view>

#include "bindings/families.h"
#include "field/object/scene_object.h"

namespace bindings {

namespace {

using math::Vector3;
using math::Vector4;
using tessar::CObject;
using tessar::FindObject;

// Each acts on the object with the tag; without one, a setter does nothing and a getter answers 0.

void SetActive(int32_t tag, bool on) {
  // Activity and visibility are separate flags of the object, so changing one here leaves the
  // other to its own function.
  if (CObject* object = FindObject(tag)) object->SetFlag(CObject::active_flag, on);
}

void SetVisible(int32_t tag, bool on) {
  if (CObject* object = FindObject(tag)) object->SetFlag(CObject::visible_flag, on);
}

void SetParam(int32_t tag, int32_t index, int32_t value) {
  // The index is passed on unchecked by this layer, here and in `GetParam`.
  if (CObject* object = FindObject(tag)) object->SetParam(index, value);
}

void SetPos(int32_t tag, float x, float y, float z) {
  if (CObject* object = FindObject(tag)) object->SetPos(x, y, z);
}

void SetOffset(int32_t tag, float x, float y, float z) {
  if (CObject* object = FindObject(tag)) object->SetOffset(x, y, z);
}

void SetScale(int32_t tag, float x, float y, float z) {
  if (CObject* object = FindObject(tag)) object->SetScale(x, y, z);
}

void SetCenter(int32_t tag, float x, float y, float z) {
  if (CObject* object = FindObject(tag)) object->SetCenter(x, y, z);
}

void SetAngle(int32_t tag, float yaw, float pitch, float roll) {
  if (CObject* object = FindObject(tag)) object->SetAngle(yaw, pitch, roll);
}

void SetColor(int32_t tag, float r, float g, float b, float a) {
  if (CObject* object = FindObject(tag)) object->SetColor(r, g, b, a);
}

void SetDirID(int32_t tag, int32_t dir) {
  if (CObject* object = FindObject(tag)) object->SetDirID(dir);
}

/// Always from the start: the animation that plays is forgotten first.
void SetAnime(int32_t tag, std::string_view name, bool loop) {
  CObject* object = FindObject(tag);
  if (!object) return;
  // Has to come before `SetAnime`, which is what makes a repeated name start over.
  object->ResetAnime();
  object->SetAnime(name, loop, 0);
}

void SetTimeRate(int32_t tag, double rate) {
  if (CObject* object = FindObject(tag)) object->SetTimeRate(rate);
}

void Backup(int32_t tag) {
  // The saved state lives with the object, not here, so `Restore` has to be called with the same
  // tag.
  if (CObject* object = FindObject(tag)) object->Backup();
}

void Restore(int32_t tag) {
  if (CObject* object = FindObject(tag)) object->Restore();
}

int32_t GetParam(int32_t tag, int32_t index) {
  const CObject* object = FindObject(tag);
  // A missing object and a parameter that is 0 look the same to the script.
  return object ? object->GetParam(index) : 0;
}

// Both the getter and the component are template arguments, so each instance is an ordinary
// function without captures, as `Module::Function` requires. With `GetPos` and `y`, an object at
// 1, 2, 3 answers 2.
template <Vector3 (CObject::*get)() const, float Vector3::*component>
float Component(int32_t tag) {
  const CObject* object = FindObject(tag);
  return object ? (object->*get)().*component : 0;
}

// The colour needs no getter argument because it has one source; x, y, z and w hold red, green,
// blue and alpha.
template <float Vector4::*channel>
float Channel(int32_t tag) {
  const CObject* object = FindObject(tag);
  return object ? object->GetColor().*channel : 0;
}

/// -1 without an object.
int32_t GetDirID(int32_t tag) {
  const CObject* object = FindObject(tag);
  // Differs from the other getters so that scripts can tell a missing object from direction 0.
  return object ? object->GetDirID() : -1;
}

double GetAnimeTime(int32_t tag, std::string_view name) {
  const CObject* object = FindObject(tag);
  // Asks about the named animation, and the name goes to the object as the script passed it.
  return object ? object->GetAnimeTime(name) : 0;
}

double GetTimeRate(int32_t tag) {
  const CObject* object = FindObject(tag);
  // The 0 for a missing object is also what a rate of 0 would give, so it doesn't prove that the
  // object exists.
  return object ? object->GetTimeRate() : 0;
}

}  // namespace

void BindSceneObjects(Module& module) {
  module.Function("OBJ_SetActive", SetActive);
  module.Function("OBJ_SetVisible", SetVisible);
  module.Function("OBJ_SetParam", SetParam);
  module.Function("OBJ_SetPos", SetPos);
  module.Function("OBJ_SetOffset", SetOffset);
  module.Function("OBJ_SetScale", SetScale);
  module.Function("OBJ_SetCenter", SetCenter);
  module.Function("OBJ_SetAngle", SetAngle);
  module.Function("OBJ_SetColor", SetColor);
  module.Function("OBJ_SetDirID", SetDirID);
  module.Function("OBJ_SetAnime", SetAnime);
  module.Function("OBJ_SetTimeRate", SetTimeRate);
  module.Function("OBJ_Backup", Backup);
  module.Function("OBJ_Restore", Restore);
  module.Function("OBJ_GetParam", GetParam);
  // From here to the centre, the script name's last letter must match the component given to the
  // template; the compiler can't notice a mix-up, since all instances share one signature.
  module.Function("OBJ_GetPosX", Component<&CObject::GetPos, &Vector3::x>);
  module.Function("OBJ_GetPosY", Component<&CObject::GetPos, &Vector3::y>);
  module.Function("OBJ_GetPosZ", Component<&CObject::GetPos, &Vector3::z>);
  module.Function("OBJ_GetOffsetX", Component<&CObject::GetOffset, &Vector3::x>);
  module.Function("OBJ_GetOffsetY", Component<&CObject::GetOffset, &Vector3::y>);
  module.Function("OBJ_GetOffsetZ", Component<&CObject::GetOffset, &Vector3::z>);
  module.Function("OBJ_GetScaleX", Component<&CObject::GetScale, &Vector3::x>);
  module.Function("OBJ_GetScaleY", Component<&CObject::GetScale, &Vector3::y>);
  module.Function("OBJ_GetScaleZ", Component<&CObject::GetScale, &Vector3::z>);
  module.Function("OBJ_GetCenterX", Component<&CObject::GetCenter, &Vector3::x>);
  module.Function("OBJ_GetCenterY", Component<&CObject::GetCenter, &Vector3::y>);
  module.Function("OBJ_GetCenterZ", Component<&CObject::GetCenter, &Vector3::z>);
  // The angle is kept as pitch, yaw, roll.
  module.Function("OBJ_GetYaw", Component<&CObject::GetAngle, &Vector3::y>);
  // Pitch is x and yaw is y, so these lines don't follow the x, y, z order of the ones above.
  module.Function("OBJ_GetPitch", Component<&CObject::GetAngle, &Vector3::x>);
  module.Function("OBJ_GetRoll", Component<&CObject::GetAngle, &Vector3::z>);
  module.Function("OBJ_GetColorR", Channel<&Vector4::x>);
  module.Function("OBJ_GetColorG", Channel<&Vector4::y>);
  module.Function("OBJ_GetColorB", Channel<&Vector4::z>);
  module.Function("OBJ_GetColorA", Channel<&Vector4::w>);
  module.Function("OBJ_GetDirID", GetDirID);
  module.Function("OBJ_GetAnimeTime", GetAnimeTime);
  module.Function("OBJ_GetTimeRate", GetTimeRate);
}

}  // namespace bindings
