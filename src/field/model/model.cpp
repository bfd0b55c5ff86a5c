/*
 * Loads field models, prepares a record for each material of their meshes, and animates, culls and
 * draws them through those records. Models of the same file may share one object, so its bounds,
 * subset records and frame matrices are shared as well, while placement, clock and flags belong to
 * the model. The first load of a file matches the materials with their extension and lets a hook
 * add update and draw callbacks, which the animation step and the draw passes call later. Since
 * shared frames keep the placement last given to them, a model places them again before it uses
 * them. The list of models feeds the table of highest layers, which is rebuilt when a file is
 * prepared or a model goes away.
 */
#include "field/model/model.h"

#include <algorithm>
#include <cmath>

#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/state/quality.h"
#include "device/mesh/geometry.h"
#include "device/mesh/skinning/skinning.h"
#include "field/format/xfile_extend.h"
#include "platform/files/game_path.h"
#include "platform/gfx/format.h"

namespace {

using math::Vector3;
using platform::Result;

/// What the device can draw of the material flags.
uint32_t DrawableFlags(uint32_t flags) {
  // Both shader kinds are needed; with only one of them the flags that need shaders are dropped.
  const bool shaders = CanUseVertexShader2() && CanUsePixelShader2();
  if (!shaders) flags &= ~material_flag::needs_shaders;
  // Without an application object the device counts as having no stencil.
  const bool stencil = D3DApp && gfx::stencil_bits(D3DApp->Parameters().depth_format) > 0;
  if (!stencil) flags &= ~material_flag::needs_stencil;
  return flags;
}

// Reads the records as they are now, so a blend or layer changed after the preparation shows up at
// the next update. Blend codes outside the table are left out, as they would index past its end.
LayerTable LayerMaxOf(CModel& model) {
  LayerTable table;
  table.fill(-1);
  model.ForEachSubset(
      [&](CModel&, D3DFrame&, D3DMesh*, SModelSubset* subset, ModelContext) {
        if (subset && subset->blend >= 0 && subset->blend < blend_code::table_size) {
          table[subset->blend] = std::max(table[subset->blend], subset->layer);
        }
        return 1;
      },
      nullptr);
  return table;
}

/// Prepares the subsets of one container the first time the file is loaded.
void PrepareContainer(CModel& model, D3DFrame& frame, D3DMesh& container, SModelBounds& bounds,
                      SFieldLoadContext& context) {
  auto records = std::make_shared<SModelSubsets>();
  // Attached before the loop so that a preparation hook can already find the records through the
  // container.
  container.user_data = records;
  SetWorldFromFrame(frame, container);
  const math::Box box = ComputeMeshBoundingBox(
      container.mesh, container.skin ? std::optional<math::Matrix>() : std::optional(frame.combined));
  bounds.boxMin = minimize(bounds.boxMin, box.min);
  bounds.boxMax = maximize(bounds.boxMax, box.max);

  // One record per material: the index in this list, the material index and the attribute id in
  // the mesh are the same number, and later lookups rely on that.
  records->subsets.resize(container.materials.size());
  for (size_t i = 0; i < records->subsets.size(); ++i) {
    SModelSubset& subset = records->subsets[i];
    subset.subset = static_cast<int32_t>(i);
    subset.vertices = SubsetVertexIndices(container, static_cast<uint32_t>(i));
    // A material that no face uses keeps the default record, copy blend on layer 0, with no
    // extension and no hooks. Drawing and animation skip it by its empty vertex list.
    if (subset.vertices.empty()) continue;
    subset.center = SubsetCenter(container, subset.vertices);
    // The extension must be matched before the hook runs, since the hook builds on the blend,
    // flags and extension set here.
    MatchMaterialExtend(container, subset, context);
    if (PrepareMaterialHook) PrepareMaterialHook(model, frame, container, subset, context);
  }
  for (const SModelSubset& subset : records->subsets) {
    if (subset.blend >= 0 && subset.blend < blend_code::table_size) {
      bounds.layerMax[subset.blend] = std::max(bounds.layerMax[subset.blend], subset.layer);
    }
  }
}

// The mask asks for any shared bit, not all of them: flags 0b0110 match mask 0b0010, and a mask of
// 0 matches nothing. The layer is compared as a plain number, so `all_layers` is not expanded
// here.
bool Matches(const SModelSubset& subset, int32_t blend, int32_t layer, uint32_t mask) {
  return !subset.vertices.empty() && (subset.flags & mask) && subset.blend == blend && subset.layer == layer;
}

}  // namespace

// Null also when the container holds user data of another type.
SModelSubsets* ModelSubsets(D3DMesh& container) { return dynamic_cast<SModelSubsets*>(container.user_data.get()); }

CModel::CModel() { ModelList.push_back(this); }

CModel::~CModel() {
  ReleaseData();
  // The model must leave the list before the table is rebuilt, or the rebuild would still visit
  // it.
  UnregisterModel(*this);
  UpdateModelLayerMax();
}

// Vectors are multiplied from the left, so the file's own root matrix acts first and the placement
// after it.
math::Matrix CModel::World() const { return baseTransform * transform; }

void CModel::PlaceFrames() {
  data->SetWorldMatrix(World());
  // The root frame brings the file's own matrix, so the frames follow the placement alone.
  UpdateFrameMatrices(data->Root(), transform);
}

SModelBounds* CModel::Bounds() const { return data ? dynamic_cast<SModelBounds*>(data->UserBlock()) : nullptr; }

void CModel::ReleaseData() { data = nullptr; }

Result CModel::Load(std::string_view path, SFieldLoadContext& context, bool unique) {
  // Dropping the old data first means that each failing return below leaves the model empty.
  ReleaseData();
  WaitForSkinning();
  if (const Ref<D3DObject> found = D3DObject::Find(platform::file_name(path))) {
    // Advancing an animation changes the object itself, so two models sharing an animated one
    // would both move its clock.
    data = unique || found->HasAnimation() ? found->Duplicate() : found;
    if (!data) return Result::Fail;
  } else {
    auto [loaded, result] = D3DObject::Load(path);
    if (failed(result)) return result;
    if (!loaded) return Result::Fail;
    data = std::move(loaded);
  }
  baseTransform = data->Root().transform;
  // When the object already has its bounds the context is not used: its extension is not consulted
  // and nothing is added to its sums.
  if (!Bounds()) Prepare(context);
  return Result::Ok;
}

void CModel::Prepare(SFieldLoadContext& context) {
  D3DObject& object = *data;
  object.AdvanceTime(0);
  object.SetWorldMatrix(math::Matrix::identity());
  // The frames are placed with an identity placement, so the boxes taken below include the root's
  // own matrix but no model's position. The visibility test depends on this.
  UpdateFrameMatrices(object.Root(), math::Matrix::identity());
  auto owned = std::make_unique<SModelBounds>();
  SModelBounds& bounds = *owned;
  // The object owns the bounds from here on, and the reference stays good while they fill. They
  // must be attached before the layer update below, which finds them through the object.
  object.SetUserBlock(std::move(owned));
  ForEachMeshContainer(object.Root(), [&](D3DFrame& frame, D3DMesh& container) {
    // A container counted before keeps its records. If this holds for all of them, the box stays
    // inverted, its extent overflows and the radius becomes infinite, which the visibility test
    // takes as visible.
    if (container.preparation_count++ == 0) PrepareContainer(*this, frame, container, bounds, context);
    return true;
  });
  UpdateModelLayerMax();
  bounds.center = (bounds.boxMin + bounds.boxMax) * 0.5f;
  bounds.radius = math::length(bounds.boxMax - bounds.boxMin) * 0.5f;
  // The callback captures nothing, because a shared object can outlive the model that prepared it.
  object.SetDestroyCallback([](D3DObject& destroyed) {
    ForEachMeshContainer(destroyed.Root(), [](D3DFrame&, D3DMesh& container) {
      container.user_data.reset();
      return true;
    });
    destroyed.SetUserBlock(nullptr);
  });
}

void CModel::ForEachSubset(const SubsetVisitor& visit, ModelContext context) {
  if (!data) return;
  ForEachFrame({&data->Root(), 1}, [&](D3DFrame& frame) {
    const int at_frame = visit(*this, frame, nullptr, nullptr, context);
    if (at_frame == 0) return false;
    if (at_frame < 0) return true;
    for (const Ref<D3DMesh>& container : frame.containers) {
      const int at_container = visit(*this, frame, container.get(), nullptr, context);
      if (at_container == 0) return false;
      if (at_container < 0) continue;
      SModelSubsets* records = ModelSubsets(*container);
      if (!records) continue;
      for (SModelSubset& subset : records->subsets) {
        // Below a subset there is nothing to skip, so a negative answer goes on just like a
        // positive one.
        if (visit(*this, frame, container.get(), &subset, context) == 0) return false;
      }
    }
    return true;
  });
}

void CModel::Animate(double elapsed, ModelContext context) {
  if (!data) return;
  if (flags & shared_clock_flag) {
    // The step is what the shared clock gained since this model last ran: clock 10.0 and time 9.5
    // give 0.5. If the clock was set back the step is 0, and the model takes over the earlier
    // time.
    elapsed = std::max(0.0, ModelClock - time);
    time = ModelClock;
  } else {
    time += speed * elapsed;
  }
  D3DObject& object = *data;
  object.AdvanceTime(elapsed);
  PlaceFrames();
  // Update hooks get the step scaled by the model's speed: speed 2 and 0.5 seconds give 1.0.
  const double step = speed * elapsed;
  ForEachMeshContainer(object.Root(), [&](D3DFrame& frame, D3DMesh& container) {
    QueueSkinning(object, container);
    bool world_set = false;
    if (SModelSubsets* records = ModelSubsets(container)) {
      for (SModelSubset& subset : records->subsets) {
        if (subset.vertices.empty() || !subset.onUpdate) continue;
        // The world matrix is set once per container, and only if some subset has an update hook.
        if (!std::exchange(world_set, true)) SetWorldFromFrame(frame, container);
        subset.onUpdate(*this, frame, container, subset, context, step);
      }
    }
    return true;
  });
}

bool CModel::IsVisible() const {
  const SModelBounds* bounds = Bounds();
  if (!bounds || !D3DApp) return true;
  const float radius = bounds->radius;
  // The bounds of a model whose meshes another model prepared hold nothing, and reach everywhere.
  if (!std::isfinite(radius)) return true;
  const gfx::State& state = D3D_State();
  const ViewParameters& view = D3DApp->view;
  // The bounds were taken with the root frame's own matrix, so only the placement moves them.
  const Vector3 centre = transform_coord(bounds->center, transform * state.view);
  // In view space z is the depth, so the sphere spans z - radius to z + radius. With fog ending at
  // 500, a sphere of radius 20 at depth 530 starts at 510 and is dropped.
  const float z = centre.z;
  if (view.z_near > z + radius || z - radius > view.z_far) return false;
  if (state.fog.enabled && z - radius > state.fog.end) return false;

  // Looking up or down enlarges the radius by up to half: radius 10 with a view direction y of
  // -0.5 gives 12.5.
  const float widened = radius * (1 + std::fabs(D3DApp->screen.view_direction.y) / 2);
  const auto on_screen = [&](Vector3 point) {
    const math::Vector4 clip = math::Vector4{point.x, point.y, point.z, 1} * state.projection;
    const gfx::Viewport& viewport = state.viewport;
    return math::Vector2{viewport.x + (1 + clip.x / clip.w) * viewport.width / 2,
                         viewport.y + (1 - clip.y / clip.w) * viewport.height / 2};
  };
  // The reflection image turns the projection upside down; the margin must still lie below the screen's middle.
  const float below = state.projection.m[1][1] < 0 ? widened : -widened;
  // This projects a point one widened radius off the view axis, at the sphere's nearest depth. The
  // result includes half the viewport: on a 640 wide view at the origin, a projected radius of 80
  // gives 400, so centres from -400 to 1040 pass. The test thus leans towards visible. Clamping
  // the depth keeps a sphere that reaches behind the eye from being projected there.
  const math::Vector2 margin = on_screen({widened, below, std::clamp(z - radius, view.z_near, view.z_far)});
  const math::Vector2 middle = on_screen({centre.x, centre.y, std::clamp(z, view.z_near, view.z_far)});
  const math::Rect screen = D3D_BackBufferRect();
  return -margin.x < middle.x && middle.x < static_cast<float>(screen.width()) + margin.x && -margin.y < middle.y &&
         middle.y < static_cast<float>(screen.height()) + margin.y;
}

Result CModel::DrawPass(int32_t blend, int32_t layer, uint32_t mask, ModelContext context) {
  if (!data || !IsVisible()) return Result::Ok;
  // Another model sharing this object may have placed the frames since the animation step.
  PlaceFrames();
  gfx::State& state = D3D_State();
  const gfx::Scoped cull(state.cull, ModelCull(*this, state.cull));
  Result result = Result::Ok;
  ForEachMeshContainer(data->Root(), [&](D3DFrame& frame, D3DMesh& container) {
    SModelSubsets* records = ModelSubsets(container);
    if (!records) return true;
    bool world_set = false;
    for (SModelSubset& subset : records->subsets) {
      if (!Matches(subset, blend, layer, mask)) continue;
      // World matrix and skinning are done at the first match, so a container without a matching
      // subset costs only the comparison.
      if (!std::exchange(world_set, true)) {
        SetWorldFromFrame(frame, container);
        SkinNow(container);
      }
      // A hook that answers nonzero has done the drawing, and its answer does not enter the pass
      // result. With 0 the plain drawing follows, and a failure there ends the pass.
      if (subset.onDraw && subset.onDraw(*this, frame, container, subset, context) != 0) continue;
      result = DrawSubsetPlainly(container, subset);
      if (failed(result)) return false;
    }
    return true;
  });
  return result;
}

void MatchMaterialExtend(const D3DMesh& container, SModelSubset& subset, const SFieldLoadContext& context) {
  const D3DMaterial& material = container.materials[subset.subset];
  const SXFileMaterialExtend* record = nullptr;
  if (context.extension) {
    // The material name wins over the texture name; the texture is tried only when no block names
    // the material.
    record = context.extension->FindMaterial(SXFileMaterialExtend::Material, material.name);
    if (!record && material.texture) {
      record = context.extension->FindMaterial(SXFileMaterialExtend::Texture,
                                               platform::file_name(material.texture->FileName()));
    }
  }
  // Static, so that the pointer to it can be used like one into the extension.
  static const SXFileMaterialExtend defaults;
  if (!record) record = &defaults;
  subset.blend = record->blend;
  subset.layer = record->layer;
  subset.flags = DrawableFlags(record->flags);
  SFieldMaterialExtend& extend = subset.extend.emplace();
  // Copies the common part of the record, so the subset keeps no pointer into the extension.
  static_cast<SCommonMaterialExtend&>(extend) = *record;
  extend.blend = subset.blend;
}

Result DrawSubsetPlainly(D3DMesh& container, const SModelSubset& subset) {
  // The colours and the stage 0 texture stay set afterwards, and a material without a texture sets
  // null there.
  const D3DMaterial& material = container.materials[subset.subset];
  D3D_State().material = material.colors;
  D3D_SetTexture(0, material.texture.get());
  gfx::Device* device = D3D_Device();
  return device ? container.mesh.draw_subset(*device, subset.subset) : Result::Fail;
}

gfx::Cull ModelCull(const CModel& model, gfx::Cull cull) {
  // Mirroring reverses the winding of the triangles on screen, so the two directions swap; a mode
  // that is neither passes unchanged.
  if (!(model.flags & CModel::mirrored_flag)) return cull;
  if (cull == gfx::Cull::Clockwise) return gfx::Cull::CounterClockwise;
  return cull == gfx::Cull::CounterClockwise ? gfx::Cull::Clockwise : cull;
}

void UnregisterModel(CModel& model) { std::erase(ModelList, &model); }

// Rebuilt from nothing because a maximum cannot be lowered in place: if models reach layers 3 and
// 5 in one blend mode and the second goes away, the entry must fall back to 3.
void UpdateModelLayerMax() {
  ModelLayerMax.fill(-1);
  for (CModel* model : ModelList) {
    const LayerTable own = LayerMaxOf(*model);
    if (SModelBounds* bounds = model->Bounds()) bounds->layerMax = own;
    for (size_t blend = 0; blend < own.size(); ++blend)
      ModelLayerMax[blend] = std::max(ModelLayerMax[blend], own[blend]);
  }
}

int32_t GetModelLayerMax(int32_t blend) {
  // A code outside the table gives -1, the same as a mode without subsets, so a loop from layer 0
  // up to the result does nothing.
  return blend >= 0 && blend < blend_code::table_size ? ModelLayerMax[blend] : -1;
}

void AnimateAllModels(double elapsed, ModelContext context) {
  const BackgroundSkinning background;
  // A hook may make or release models, so the walk goes over a copy.
  const std::vector<Ref<CModel>> models(ModelList.begin(), ModelList.end());
  // The references in the copy keep a model alive until the walk ends, even if a hook releases it.
  // A model made by a hook is not in the copy and is first animated by the next call.
  for (const Ref<CModel>& model : models) {
    if (model->flags & CModel::animated_flag) model->Animate(elapsed, context);
  }
}
