#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/object/ref.h"
#include "field/object/scene_object.h"
#include "field/render/field_map.h"
#include "platform/math/rect.h"

class D3DTexture;
struct SFieldEnv;

namespace tessar {

/// The 3D field of the effect test: its map models under `SceneFieldEnv`. It advances the models and the effects with
/// the world, and draws the whole scene through the field renderer, whose pass hook it is while it draws: the other
/// objects and the effects take their turns at the stages of the passes.
class CFieldObj : public CObject {
 public:
  CFieldObj() : CObject(Field) {}
  ~CFieldObj() override;

  const char* ClassName() const override { return "tessar::CFieldObj"; }

  void Unload() override { maps.clear(); }
  /// Adds the map model at `name` ("mesh\<name>.x" for a relative one).
  bool Load(std::string_view name) override;
  void Update(double dt) override;

  /// Asked at each stage before the objects and effects draw; false leaves the stage to nobody.
  virtual bool PassHook(uint32_t stage, uint32_t pass, CFieldMap* map);
  /// Draws into `rect` of `target` (null: the back buffer); the whole back buffer without a rectangle.
  virtual void Draw(std::optional<math::Rect> rect, const D3DTexture* target);

  std::vector<Ref<CFieldMap>> maps;

 private:
  static int DrawStage(void* context, uint32_t stage, uint32_t pass, CFieldMap* map);
};

/// The field object that the effect test makes.
class CEffFieldObj final : public CFieldObj {
 public:
  const char* ClassName() const override { return "tessar::CEffFieldObj"; }
};

}  // namespace tessar
