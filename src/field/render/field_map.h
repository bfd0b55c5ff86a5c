#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "field/model/model.h"
#include "platform/math/plane.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

class CXFileExtend;
struct SFieldEnv;

/// One loaded map model as the field renderer sees it. Every pass draws all models together; what the renderer keeps
/// beyond them is shared by all field maps, set up by the first one made and torn down with the last.
///
///     Ref<CFieldMap> map = MakeRef<CFieldMap>();
///     CFieldMap::Load(*map, path, extension.get(), &env, false);
///     FieldPassHook = {DrawSceneStage, this};
///     DrawFieldMap(nullptr, &env, std::nullopt, map.get());
class CFieldMap : public RefCounted {
 public:
  CFieldMap();

  /// Loads the model for the map, matching its materials with the extension, and gathers the rendering features and
  /// the water plane when no other map holds that file. The map holds the model, or none on failure.
  static CModel* Load(CFieldMap& map, std::string_view path, const CXFileExtend* extension, const SFieldEnv* env,
                      bool unique);

  Ref<CModel> model;

 protected:
  ~CFieldMap() override;
};

/// Every existing field map, oldest first. The first is the default map of the drawing.
inline std::vector<CFieldMap*> FieldMapList;

/// The rendering features of the loaded maps: material flags of their parts and the renderer's own switches.
inline uint32_t FieldRenderFlags = 0;
/// The renderer's own switches, which every map that loads turns on: background, sky, glare and shadow map.
inline constexpr uint32_t field_render_switches = 0x3B000000;

/// The bits of `FieldRenderFlags` beyond the material flags that they share.
namespace field_render {
inline constexpr uint32_t background = 0x1000000;  ///< The background image may be loaded.
inline constexpr uint32_t sky = 0x2000000;         ///< The sky image may be loaded.
inline constexpr uint32_t glare = 0x8000000;
inline constexpr uint32_t shadow_casters = 0x10000000;
inline constexpr uint32_t shadow_receivers = 0x20000000;
inline constexpr uint32_t shadow = shadow_casters | shadow_receivers;
/// What a device without version 2 pixel shaders cannot draw, and without vertex shaders.
inline constexpr uint32_t needs_pixel_shaders = 0x20 | 0x100 | 0x800 | 0x4000000 | shadow;
inline constexpr uint32_t needs_vertex_shaders = 0x20 | 0x100 | 0x800 | 0x4000000;
}  // namespace field_render

/// The pass being drawn, with the shadow bits added while the shadow map's iterations run.
inline uint32_t FieldPass = 0;
namespace field_pass {
inline constexpr uint32_t main = 0;
inline constexpr uint32_t reflection = 0x20;
inline constexpr uint32_t under_water = 0x4000000;
inline constexpr uint32_t offscreen = reflection | under_water;
inline constexpr uint32_t casters = 0x10000000;
inline constexpr uint32_t receivers = 0x20000000;
}  // namespace field_pass

/// The stages of a pass at which `FieldPassHook` is called, named by the blend group that they follow.
namespace field_stage {
inline constexpr uint32_t opaque = 1;
inline constexpr uint32_t step = 5;
inline constexpr uint32_t multi = 6;
inline constexpr uint32_t alpha0 = 8;
inline constexpr uint32_t alpha = 9;
inline constexpr uint32_t alpha2 = 10;
inline constexpr uint32_t alpha3 = 11;
inline constexpr uint32_t add0 = 12;
inline constexpr uint32_t add = 13;
inline constexpr uint32_t sub = 14;
inline constexpr uint32_t frame_end = 0xF;  ///< Once a frame, after the glare, with pass 0 and no map.
inline constexpr uint32_t pass_begin = 0x20;
}  // namespace field_stage

/// Lets the owner of the field draw its own things between the blend groups. The last installer gets every call; an
/// owner that goes clears it when the context is still its own.
struct SFieldPassHook {
  /// 0 ends the pass at once.
  using Function = int (*)(void* context, uint32_t stage, uint32_t pass, CFieldMap* map);

  Function function = nullptr;
  void* context = nullptr;

  explicit operator bool() const { return function != nullptr; }
  int operator()(uint32_t stage, uint32_t pass, CFieldMap* map) const { return function(context, stage, pass, map); }
};
inline SFieldPassHook FieldPassHook;

// The water surface of the loaded maps, for the reflection and under-water images.
inline math::Vector3 WaterPoint;
inline math::Vector3 WaterNormal;
inline math::Plane WaterPlane;

/// The images of the field renderer, made and released by `PrepareFieldTargets`.
struct SFieldImages {
  Ref<D3DTexture> background;  ///< The environment's background image.
  Ref<D3DTexture> reflect;     ///< "REFLECT": the scene mirrored in the water.
  Ref<D3DTexture> under;       ///< "UNDER": the scene as seen under the water's surface.
  Ref<D3DTexture> sky;         ///< The environment's sky, mirrored in the water.
  Ref<D3DTexture> scene;       ///< "SCENE": the main image, when glare is drawn over it.
  Ref<D3DTexture> glare;       ///< "GLARE": a reduced copy of it that the streaks are drawn from.
};
inline SFieldImages FieldImages;

/// The first map whose model was loaded from a file of that name, ignoring case; null for none.
CFieldMap* FindFieldMap(std::string_view name);
