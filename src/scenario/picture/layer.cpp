/*
 * Animates the layers of a scene. `StepLayer` runs the command queue, where `Apply` turns each
 * command into a change of the layer's fields and raises the matching change flag. It then
 * advances the shake and the scroll, which go on without a command, and last picks the texture
 * filter. `MoveTo` changes the resting point, whereas a shake goes through `Place` and leaves that
 * point alone.
 */
#include "scenario/picture/layer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <utility>

#include "base/screen/screen.h"
#include "platform/math/angle.h"
#include "scenario/picture/command_queue.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/picture/stand.h"

using Kind = VisualCommandKind;
using math::Vector2;

namespace {

constexpr int32_t shake_steps_per_pixel = 100;
constexpr float degrees_per_radian = 57.295776f;
constexpr Vector2 unscaled{1, 1};

void Place(CLayer& layer, Vector2 point) {
  layer.position = {point.x, point.y, 0};
  layer.flags |= D3DPlane::placement_changed;
}

void SetBlendMode(CLayer& layer, int32_t mode) {
  using enum gfx::BlendFactor;
  constexpr gfx::BlendFunction modes[] = {
      {One, Zero}, gfx::alpha_blending, gfx::additive_blending, {Zero, InvSrcColor}, {Zero, InvDestColor}};
  // An unknown mode leaves the blending as it is.
  if (mode < 0 || mode >= std::ssize(modes)) return;
  layer.source_blend = modes[mode].src;
  layer.destination_blend = modes[mode].dest;
}

/// An instant change of the pivot leaves the picture where it is.
void ApplyPivot(CLayer& layer, CommandStep& step) {
  const VisualCommand& command = step.Command();
  // Needs the old pivot, so it precedes the change below: from 100 to 150 with a base scale of 2
  // moves the point by 100. With a duration the point stays, and the picture slides as the pivot
  // moves.
  if (command.duration == 0) layer.MoveTo(layer.Point() + (command.target - layer.pivot) * layer.base_scale);
  layer.pivot = step.Towards(layer.pivot);
  layer.flags |= D3DPlane::placement_changed;
}

void ApplyScale(CLayer& layer, CommandStep& step) {
  // Commands count in script units, so the base scale is divided out and multiplied in again: a
  // plane scale of 3 on a base of 2 is 1.5 to the script.
  layer.scale = step.Towards({layer.scale.x / layer.base_scale, layer.scale.y / layer.base_scale}) * layer.base_scale;
  layer.flags |= D3DPlane::placement_changed;
}

void ApplyRotation(CLayer& layer, CommandStep& step) {
  // Commands give degrees, and the layer holds radians.
  layer.rotation = math::to_radians(step.Towards({layer.rotation * degrees_per_radian, 0}).x);
  layer.flags |= D3DPlane::placement_changed;
}

void ApplyColour(CLayer& layer, CommandStep& step) {
  layer.colour = step.Coloured(layer.colour);
  layer.flags |= D3DPlane::colour_changed;
}

void ApplyShake(CLayer& layer, CommandStep& step) {
  layer.shake.amplitude = step.Towards(layer.shake.amplitude);
  // Once the amplitude is still, the layer goes back to its base and does not stay where the last
  // throw left it.
  if (layer.shake.IsStill()) Place(layer, layer.shake.base);
}

void Apply(CLayer& layer, CommandStep& step) {
  switch (step.Command().kind) {
    case Kind::Pivot: return ApplyPivot(layer, step);
    case Kind::MoveTo:
    case Kind::MoveBy: return layer.MoveTo(step.Moved(layer.Point()));
    case Kind::Alpha:
    case Kind::Color: return ApplyColour(layer, step);
    case Kind::Scale: return ApplyScale(layer, step);
    case Kind::Rotate: return ApplyRotation(layer, step);
    case Kind::Shake: return ApplyShake(layer, step);
    case Kind::Blend: return SetBlendMode(layer, step.Command().number);
    case Kind::Scroll: layer.scroll = step.Towards(layer.scroll); return;
    case Kind::Priority:
      // The priority belongs to the visual that holds the layer. It shows at the next sorting.
      if (SceneVisual* visual = FindVisualOfLayer(&layer)) visual->priority = step.Command().number;
      return;
    default: return;
  }
}

/// Keeps the coordinates near 0 by whole repeats, so that a long scroll loses no precision.
void ScrollAxis(std::span<TVertex2> vertices, float TVertex2::*axis, float distance) {
  for (TVertex2& vertex : vertices) vertex.*axis += distance;
  const auto [least, most] = std::ranges::minmax(vertices, {}, axis);
  // Coordinates from 1.2 to 2.2 lose 1 and become 0.2 to 1.2. All vertices shift by the same whole
  // number, so a wrapped texture looks the same.
  const float repeats = most.*axis < -1 ? std::trunc(most.*axis) : least.*axis > 1 ? std::trunc(least.*axis) : 0;
  for (TVertex2& vertex : vertices) vertex.*axis -= repeats;
}

void Scroll(CLayer& layer, double step) {
  const std::span<TVertex2> vertices = layer.GetVertexData();
  if (vertices.empty()) return;
  ScrollAxis(vertices, &TVertex2::u, static_cast<float>(layer.scroll.x * step));
  ScrollAxis(vertices, &TVertex2::v, static_cast<float>(layer.scroll.y * step));
  layer.RefreshVertices();
}

bool TexelsMeetPixels(const CLayer& layer) {
  // A pivot such as 50.5 would put the picture's edges between pixels.
  const bool whole_pivot = layer.pivot == Vector2{std::trunc(layer.pivot.x), std::trunc(layer.pivot.y)};
  return ScreenScale == 1 && layer.scale == unscaled && layer.rotation == 0 && whole_pivot;
}

}  // namespace

void CLayer::MoveTo(Vector2 point) {
  Place(*this, point);
  shake.base = point;
}

void CLayer::RefreshVertices() {
  flags |= colour_changed;
  Transform(Extent::Everything);
}

void SetLayerCommands(CLayer& layer, VisualCommands commands, QueueMode mode) {
  if (InsertCommands(layer.commands, std::move(commands), mode)) layer.stand_slot = stand_position::keep;
}

bool StepLayer(CLayer& layer, double step) {
  bool gliding = false;
  const QueueOutcome outcome = StepQueue(layer.commands, step, [&](CommandStep& moment) {
    Apply(layer, moment);
    // Noted during the step, because a queue whose last command ends is emptied before `StepQueue`
    // returns. An instant move does not count.
    gliding |= moment.Command().IsMove() && moment.Command().duration != 0;
  });
  // After a loop or a release the shake, scroll and filter are left for this step; only a release
  // answers false.
  if (outcome != QueueOutcome::Stepped) return outcome == QueueOutcome::Looped;

  if (const auto thrown = layer.shake.Advance(step, shake_steps_per_pixel)) Place(layer, *thrown);
  const bool scrolling = layer.scroll != Vector2{};
  if (scrolling) Scroll(layer, step);
  // Point sampling is for a picture at rest. In motion it may lie between pixels, where linear
  // filtering avoids visible jumps.
  layer.filter = !gliding && !scrolling && TexelsMeetPixels(layer) ? gfx::Filter::Point : gfx::Filter::Linear;
  return true;
}
