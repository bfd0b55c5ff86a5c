/*
 * Spawns an effect model, textures it and returns it in a `Model`, a builder that points at the
 * effect without owning it. The ring and the dome share that step, then build their own geometry.
 * Verbs write starting values to both `init` and `cur` through `start`, other members through
 * `set`, and vertex colours straight into the mesh.
 */
#include "effect/kit/models.h"

#include "effect/resources/textures.h"
#include "effect/track/channels.h"

namespace efEffect {
namespace {

Model ShapelessModel(std::string_view texture, Slot slot, double lifetime) {
  auto& model = SpawnEffect<CEffectModel>(lifetime, SEffectModelParam{}, slot);
  model.texture = LoadEffectTexture(texture);
  return Model(model);
}

}  // namespace

Model Model::scale(math::Vector3 factors) const { return start(&Start::scale, factors); }
Model Model::grow(math::Vector3 scale, Ease ease) const {
  return set(&CEffectModel::scaleTrack, {LerpVec3, ease, scale});
}

Model Model::along(math::Vector3 axis) const {
  self()->oriented = true;
  return set(&CEffectModel::axis, axis);
}

Model Model::face_camera() const { return set(&CEffectModel::faceCamera, true); }

// Only `first_row` is painted here; `last_row` is just recorded in `color1`.
Model Model::colors(uint32_t first_row, uint32_t last_row) const {
  self()->model.SetColor(first_row);
  start(&Start::color0, first_row);
  return start(&Start::color1, last_row);
}

Model Model::gradient(uint32_t first_row, uint32_t last_row, Ease ease) const {
  self()->model.SetColorGradient(ease, ToChannels(first_row), ToChannels(last_row));
  return *this;
}

Model Model::alpha_gradient(int first_row, int last_row, Ease ease) const {
  self()->model.SetAlphaGradient(first_row, last_row, ease);
  return *this;
}

// A plain function pointer has no captures, so `data` carries what the handler needs besides the
// model.
Model Model::on_end(bool (*handler)(CEffectModel& model), int data) const {
  self()->onEnd = handler;
  return set(&CEffectModel::onEndData, data);
}

// The inner radius may be the larger: {1.5f, 12, 1} is built with 12 columns between radii 1.5 and
// 1.
Model RingModel(std::string_view texture, Slot slot, double lifetime, const RingShape& shape) {
  const Model ring = ShapelessModel(texture, slot, lifetime);
  ring->model.BuildRing(shape.inner_radius, shape.columns, shape.outer_radius);
  return ring;
}

Model DomeModel(std::string_view texture, Slot slot, double lifetime, const DomeShape& shape) {
  const Model dome = ShapelessModel(texture, slot, lifetime);
  dome->model.BuildSphereBand(shape.polar0, shape.columns, shape.rows, shape.polar1);
  return dome;
}

}  // namespace efEffect
