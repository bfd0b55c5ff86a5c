#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/mesh/frame.h"
#include "device/mesh/object.h"
#include "field/format/material_extend.h"
#include "field/model/load_context.h"
#include "platform/gfx/render_states.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/result.h"

class CModel;
struct SModelSubset;

/// What the field renderer passes through the model passes to its hooks; the models never look at it.
using ModelContext = void*;

/// A layer argument of the passes that stands for every layer in turn.
inline constexpr int32_t all_layers = 0x7FFFFFFF;

/// The highest drawing layer, by blend mode code; -1 where no subset has that mode.
using LayerTable = std::array<int32_t, blend_code::table_size>;

/// The bookkeeping of one material of a mesh of a loaded model file, made when the file is first prepared.
struct SModelSubset {
  /// Called every animation step with the step's seconds.
  using UpdateHook = std::function<void(CModel&, D3DFrame&, D3DMesh&, SModelSubset&, ModelContext, double)>;
  /// Draws the subset in place of the plain drawing, unless it answers 0.
  using DrawHook = std::function<int(CModel&, D3DFrame&, D3DMesh&, SModelSubset&, ModelContext)>;

  int32_t subset = 0;  ///< Its attribute id in the mesh.
  int32_t blend = blend_code::copy;
  int32_t layer = 0;
  uint32_t flags = 0;
  std::vector<uint32_t> vertices;  ///< Those that its faces use.
  math::Vector3 center;            ///< Of those vertices.
  UpdateHook onUpdate;
  DrawHook onDraw;
  math::Vector3 lightDir;  ///< The light direction last given to an evenly lit part.
  std::optional<SFieldMaterialExtend> extend;
};

/// The subset records of one mesh container, kept with it; a duplicate of the container gets its own copy.
struct SModelSubsets final : D3DMeshUserData {
  std::vector<SModelSubset> subsets;

  std::unique_ptr<D3DMeshUserData> Clone() const override { return std::make_unique<SModelSubsets>(*this); }
};

/// The subset records of a container, or null before its first preparation.
SModelSubsets* ModelSubsets(D3DMesh& container);

/// Kept once for each loaded model file and shared by every `CModel` of it.
struct SModelBounds final : D3DObjectUserData {
  math::Vector3 boxMin{max_float, max_float, max_float};
  math::Vector3 boxMax{-max_float, -max_float, -max_float};
  math::Vector3 center;
  float radius = 0;
  LayerTable layerMax;

  SModelBounds() { layerMax.fill(-1); }

 private:
  static constexpr float max_float = 3.402823466e+38f;
};

/// A 3D model of the field placed in the world: the map, a scene's model and field objects, the battle fixtures. It
/// takes part in the renderer's passes while it is in `ModelList`, that is from its construction to its last release.
///
///     const auto model = MakeRef<CModel>();
///     SFieldLoadContext context{.extension = extend.get()};
///     if (model->Load(path, context, false) < 0) return;
///     model->transform = math::Matrix::translation(position);
class CModel final : public RefCounted {
 public:
  /// Drawn by the model passes.
  static constexpr uint32_t drawn_flag = 0x1;
  /// Animated by `AnimateAllModels`.
  static constexpr uint32_t animated_flag = 0x2;
  /// Its clock follows `ModelClock` in place of its own steps.
  static constexpr uint32_t shared_clock_flag = 0x4;
  /// Mirrored: the passes swap the cull direction.
  static constexpr uint32_t mirrored_flag = 0x8;

  CModel();

  Ref<D3DObject> data;
  math::Matrix transform;      ///< The placement, set by the owner.
  math::Matrix baseTransform;  ///< The root frame's own matrix from the file.
  double time = 0;             ///< Seconds.
  double speed = 1;
  uint32_t flags = drawn_flag | animated_flag;

  /// `baseTransform` times `transform`.
  math::Matrix World() const;

  /// Loads the file, or shares it with another model that loaded it. A unique model, or one of an animated file, gets
  /// its own copy. The first load of a file prepares its materials with the context. Negative on failure, with no
  /// data left.
  platform::Result Load(std::string_view path, SFieldLoadContext& context, bool unique);

  /// Advances the clock and the animation, and calls the subsets' update hooks.
  void Animate(double elapsed, ModelContext context);

  /// Whether the bounding sphere may be on screen under the device's view, projection and fog.
  bool IsVisible() const;

  /// Draws the visible model's subsets of one blend mode and layer that share a bit with `mask`.
  platform::Result DrawPass(int32_t blend, int32_t layer, uint32_t mask, ModelContext context);

  /// The visitor sees every frame (with neither container nor subset), every container of it (without a subset) and
  /// every subset record of that. It answers 0 to stop, more than 0 to go on below, less than 0 to skip what is below.
  using SubsetVisitor = std::function<int(CModel&, D3DFrame&, D3DMesh*, SModelSubset*, ModelContext)>;
  void ForEachSubset(const SubsetVisitor& visit, ModelContext context);

  /// Of the loaded file; null before loading.
  SModelBounds* Bounds() const;

  /// Gives the loaded model the world matrix and brings its frames to it.
  void PlaceFrames();

 private:
  ~CModel() override;

  void ReleaseData();
  void Prepare(SFieldLoadContext& context);
};

/// Every existing model, oldest first.
inline std::vector<CModel*> ModelList;
/// The highest layer by blend mode over all models.
inline LayerTable ModelLayerMax = [] {
  LayerTable table;
  table.fill(-1);
  return table;
}();
/// Seconds, advanced by the field's step, for the models with `CModel::shared_clock_flag`.
inline double ModelClock = 0;

/// The rest of the preparation of a material, after its extension was matched: the renderer's draw hooks, see-through
/// box, second coordinates, normals and tangents and frame textures, and what it gathers into the context.
using MaterialPreparation = std::function<void(CModel&, D3DFrame&, D3DMesh&, SModelSubset&, SFieldLoadContext&)>;
inline MaterialPreparation PrepareMaterialHook;

/// Gives a subset its extension record: the block of the context's extension that names its material or texture,
/// or the defaults, with the flags cut down to what the device can draw.
void MatchMaterialExtend(const D3DMesh& container, SModelSubset& subset, const SFieldLoadContext& context);

/// Sets the subset's material and its texture on stage 0, and draws it; a texture that cannot be set is only logged.
platform::Result DrawSubsetPlainly(D3DMesh& container, const SModelSubset& subset);

/// The cull mode for a model's pass: a mirrored model swaps clockwise and counter-clockwise.
gfx::Cull ModelCull(const CModel& model, gfx::Cull cull);

void UnregisterModel(CModel& model);
void UpdateModelLayerMax();
int32_t GetModelLayerMax(int32_t blend);

/// Animates every model with `CModel::animated_flag`, in list order.
void AnimateAllModels(double elapsed, ModelContext context);

/// Draws one pass over all models with `CModel::drawn_flag`: one layer, or with `all_layers` each in turn.
platform::Result DrawModels(int32_t blend, int32_t layer, uint32_t mask, ModelContext context);
/// The same, farthest subset first.
platform::Result DrawModelsSorted(int32_t blend, int32_t layer, uint32_t mask, ModelContext context);
