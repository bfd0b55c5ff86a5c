/*
 * Draws the model subsets that match a blend mode, a layer and a flag mask, either model by model
 * or farthest first. Both entry points call WaitForSkinning before they touch a model, then take
 * the layers in rising order. The sorted pass gathers, sorts and draws one layer at a time, so
 * depth never moves a subset into another layer. The first failed draw ends a pass with its
 * result.
 */
#include <algorithm>
#include <vector>

#include "device/graphics/application.h"
#include "device/mesh/skinning/skinning.h"
#include "field/model/model.h"

namespace {

using platform::Result;

/// The layers that a pass draws: one, or with `all_layers` every one up to the highest of the blend mode.
std::pair<int32_t, int32_t> LayerRange(int32_t blend, int32_t layer) {
  if (layer != all_layers) return {layer, layer};
  // A highest layer below 0 leaves the range empty, and the pass then returns Ok without drawing.
  return {0, GetModelLayerMax(blend)};
}

/// A subset to draw in a sorted pass.
struct Entry {
  CModel* model;
  D3DFrame* frame;
  D3DMesh* container;
  // Points into the records of the container, so an entry must not outlive a change to them.
  SModelSubset* subset;
  float depth;
};

void Collect(int32_t blend, int32_t layer, uint32_t mask, std::vector<Entry>& entries) {
  const math::Matrix& view = D3D_State().view;
  for (CModel* model : ModelList) {
    if (!(model->flags & CModel::drawn_flag) || !model->data || !model->IsVisible()) continue;
    // Has to come before the walk, as the depth of an unskinned subset is taken through
    // frame.combined.
    model->PlaceFrames();
    ForEachMeshContainer(model->data->Root(), [&](D3DFrame& frame, D3DMesh& container) {
      SModelSubsets* records = ModelSubsets(container);
      if (!records) return true;
      // The centre of a skinned subset goes through the view alone; the frame matrix is left out
      // for it.
      const math::Matrix to_view = container.skin ? view : frame.combined * view;
      for (SModelSubset& subset : records->subsets) {
        if (subset.vertices.empty() || !(subset.flags & mask) || subset.blend != blend || subset.layer != layer)
          continue;
        entries.push_back({model, &frame, &container, &subset, transform_coord(subset.center, to_view).z});
      }
      return true;
    });
  }
}

Result DrawEntry(const Entry& entry, bool new_model, bool new_frame, ModelContext context) {
  CModel& model = *entry.model;
  gfx::State& state = D3D_State();
  if (new_model) model.PlaceFrames();
  if (new_frame) {
    SetWorldFromFrame(*entry.frame, *entry.container);
    SkinNow(*entry.container);
  }
  const gfx::Scoped cull(state.cull, ModelCull(model, state.cull));
  SModelSubset& subset = *entry.subset;
  // A callback that returns nonzero takes the place of the plain draw; 0 lets the plain draw
  // follow. The cull scope covers both.
  if (subset.onDraw && subset.onDraw(model, *entry.frame, *entry.container, subset, context) != 0) return Result::Ok;
  return DrawSubsetPlainly(*entry.container, subset);
}

}  // namespace

Result DrawModels(int32_t blend, int32_t layer, uint32_t mask, ModelContext context) {
  WaitForSkinning();
  const auto [first, last] = LayerRange(blend, layer);
  for (int32_t each = first; each <= last; ++each) {
    for (CModel* model : ModelList) {
      if (!(model->flags & CModel::drawn_flag)) continue;
      if (const Result result = model->DrawPass(blend, each, mask, context); failed(result)) return result;
    }
  }
  return Result::Ok;
}

Result DrawModelsSorted(int32_t blend, int32_t layer, uint32_t mask, ModelContext context) {
  WaitForSkinning();
  const auto [first, last] = LayerRange(blend, layer);
  std::vector<Entry> entries;
  for (int32_t each = first; each <= last; ++each) {
    entries.clear();
    Collect(blend, each, mask, entries);
    // Farthest first; equal depths keep the order of the models, frames and subsets.
    std::ranges::stable_sort(entries, std::greater<>(), &Entry::depth);
    // Null at the start of each layer, so that its first entry sets up both model and frame.
    const Entry* previous = nullptr;
    for (const Entry& entry : entries) {
      // Depth order can interleave models: A, B, A counts as three changes, and A is placed twice.
      const bool new_model = !previous || previous->model != entry.model;
      const bool new_frame = new_model || previous->frame != entry.frame || previous->container != entry.container;
      if (const Result result = DrawEntry(entry, new_model, new_frame, context); failed(result)) return result;
      previous = &entry;
    }
  }
  return Result::Ok;
}
