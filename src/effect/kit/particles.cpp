/*
 * Builds each kind of particle from the same blank settings and passes it through `Launch` to its
 * batcher, which may refuse it. The caller gets a `Particle` that points at the accepted
 * billboard, or at one shared stand-by billboard after a refusal, so a chain of verbs needs no
 * check. Anything special to a subclass is set before the launch.
 */
#include "effect/kit/particles.h"

#include <utility>

#include "effect/particle/after_image.h"
#include "effect/particle/batcher.h"
#include "effect/particle/primitive.h"
#include "effect/resources/textures.h"
#include "effect/track/channels.h"
#include "effect/track/paths.h"

namespace efEffect {
namespace {

constexpr SBillboardParam blank;

/// Takes the settings of particles that were refused. It is never drawn.
CBillboard& Discarded() {
  // One billboard serves every refusal, so it keeps whatever earlier chains wrote and its values
  // mean nothing.
  static CBillboard billboard(0, blank, Slot::CutOut);
  return billboard;
}

}  // namespace

Particle::Particle(CBillboard* billboard) : Verbs(billboard ? *billboard : Discarded()) {}

// Compares addresses: the first `*` gives this builder, the second its subject.
Particle::operator bool() const { return &**this != &Discarded(); }

Particle Particle::size(float width, float height) const { return start(&Start::size, {width, height}); }
Particle Particle::grow(math::Vector2 size, Ease ease) const {
  return set(&CBillboard::sizeTrack, {LerpVec2, ease, size});
}
// Reads the starting size at the call: `size(2).swell(3)` ends at 6, and a `size` after it would
// not move that end.
Particle Particle::swell(float factor, Ease ease) const { return grow(self()->init.size * factor, ease); }

Particle Particle::anchor(float x, float y) const { return start(&Start::center, {x, y}); }
Particle Particle::anchor_to(math::Vector2 end, Ease ease) const {
  return set(&CBillboard::centerTrack, {LerpVec2, ease, end});
}

// The alpha is also kept apart as a fraction: 0xC86464C8 stores 200 / `full_channel`. `color_to`
// leaves that fraction alone.
Particle Particle::color(uint32_t tint) const {
  self()->alpha = argb::alpha(tint) / full_channel;
  return start(&Start::color, tint);
}

Particle Particle::color_to(uint32_t tint, Ease ease) const {
  return set(&CBillboard::colorTrack, {LerpVec4, ease, ToChannels(tint)});
}

Particle Particle::time_scale(double factor) const { return set(&CBillboard::timeScale, factor); }

Particle Particle::masks(uint32_t mask) const {
  self()->updateMask = self()->drawMask = mask;
  return *this;
}

Particle Quad(std::string_view texture, Slot slot, double lifetime) {
  return Launch(std::make_unique<CBillboard>(lifetime, blank, slot), texture);
}

Particle Flat(std::string_view texture, Slot slot, double lifetime) {
  return Launch(std::make_unique<CPrimitive>(blank, slot, false, Up(), lifetime), texture);
}

Particle Disc(std::string_view texture, Slot slot, double lifetime, math::Vector3 normal) {
  return Launch(std::make_unique<CPrimitive>(blank, slot, true, normal, lifetime), texture);
}

Particle Streak(std::string_view texture, Slot slot, double lifetime, math::Vector3 axis) {
  auto streak = std::make_unique<CPrimitive>(blank, slot, true, axis, lifetime);
  // Must come before `Launch`, as the builder that comes back knows only a `CBillboard`.
  streak->axial = true;
  return Launch(std::move(streak), texture);
}

// The way is straight, so one axis holds for the whole flight: from (0, 0, 0) to (0, 10, 0) it is
// (0, 1, 0).
Particle Streak(std::string_view texture, Slot slot, double lifetime, math::Vector3 from, math::Vector3 to) {
  return Streak(texture, slot, lifetime, normalize(to - from)).at(from).move_to(to);
}

Particle Sheet(std::string_view texture, Slot slot, double lifetime, const SSpriteSheet& sheet) {
  auto sprite = std::make_unique<CBBSprite>(lifetime, blank, slot);
  sprite->sheet = sheet;
  return Launch(std::move(sprite), texture);
}

Particle Trail(std::string_view texture, Slot slot, double lifetime, double interval, double after_lifetime) {
  auto leader = std::make_unique<CBBAfter>(lifetime, blank, slot);
  leader->afterInterval = interval;
  leader->afterLifetime = after_lifetime;
  return Launch(std::move(leader), texture);
}

// The batcher takes ownership here, so from then on only the pointer it returns is used. A refused
// particle skips the texture load.
Particle Launch(std::unique_ptr<CBillboard> billboard, std::string_view texture) {
  CBillboard* const added = AddBillboard(std::move(billboard));
  if (added) added->texture = LoadEffectTexture(texture);
  return Particle(added);
}

std::unique_ptr<CBillboard> LooseQuad(std::string_view texture, Slot slot, double lifetime) {
  auto quad = std::make_unique<CBillboard>(lifetime, blank, slot);
  quad->texture = LoadEffectTexture(texture);
  return quad;
}

}  // namespace efEffect
