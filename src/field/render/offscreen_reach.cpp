#include "field/render/offscreen_reach.h"

#include <ranges>

#include "device/mesh/frame.h"
#include "field/format/material_extend.h"
#include "field/model/model.h"
#include "field/render/field_effect.h"
#include "field/render/field_map.h"

namespace {

/// Whether a value of the effect holds the image.
bool Holds(const D3DEffect& effect, const Ref<D3DTexture>& image) {
  return image && image->Texture() && effect.HoldsTexture(*image->Texture());
}

class Readers {
 public:
  explicit Readers(const D3DEffect& effect)
      : holds_reflect_(Holds(effect, FieldImages.reflect)), holds_under_(Holds(effect, FieldImages.under)) {}

  /// False once both are read.
  bool Add(const SModelSubset& subset) {
    // The main pass draws every part that it does not keep for the reflection, each with the effect while it has one.
    if (!subset.extend || subset.vertices.empty() || (subset.flags & material_flag::reflection_only)) return true;
    const bool given = subset.flags & material_flag::normal_map;
    read_.reflect = read_.reflect || holds_reflect_ || given;
    read_.under = read_.under || holds_under_ || (given && subset.extend->underWave != 0);
    return !(read_.reflect && read_.under);
  }

  OffscreenReaders Result() const { return read_; }

 private:
  bool holds_reflect_, holds_under_;
  OffscreenReaders read_;
};

}  // namespace

OffscreenReaders OffscreenImagesRead() {
  const FieldEffect* slot = FieldEffectSlot.get();
  const D3DEffect* effect = slot && slot->effect && slot->effect->IsLoaded() ? slot->effect.get() : nullptr;
  if (!effect) return {};
  Readers readers(*effect);
  for (CModel* model : ModelList) {
    // As the passes choose the models that they draw.
    if (!(model->flags & CModel::drawn_flag) || !model->data || !model->IsVisible()) continue;
    const bool more = ForEachMeshContainer(model->data->Root(), [&](D3DFrame&, D3DMesh& container) {
      SModelSubsets* records = ModelSubsets(container);
      return !records ||
             std::ranges::all_of(records->subsets, [&](const SModelSubset& subset) { return readers.Add(subset); });
    });
    if (!more) break;
  }
  return readers.Result();
}
