#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "field/model/model.h"
#include "platform/math/plane.h"
#include "platform/math/vector.h"

class CXFileExtend;
struct SFieldEnv;

/// One loaded map model as the field renderer sees it. Every pass draws all models together; what the renderer keeps
/// beyond them is shared by all field maps, set up by the first one made and torn down with the last.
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

// The water surface of the loaded maps, for the reflection and under-water images.
inline math::Vector3 WaterPoint;
inline math::Vector3 WaterNormal;
inline math::Plane WaterPlane;

/// The first map whose model was loaded from a file of that name, ignoring case; null for none.
CFieldMap* FindFieldMap(std::string_view name);
