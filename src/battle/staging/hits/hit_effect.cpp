/*
 * Shows a blow on every mark of a marker and plays one sound for the whole blow.
 * play_hit_effect_on_units wraps a list of units in a marker and passes it to play_hit_effect,
 * which draws the bursts first and then plays the sound. Style and sound are resolved separately,
 * and each may come from the hit itself or from the motion of the attacker's figure, so one can be
 * missing while the other still takes effect.
 */
#include "battle/staging/hits/hit_effect.h"

#include <array>
#include <cmath>

#include "battle/grid/grid.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"
#include "device/sound/cache/playback.h"
#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/streaks.h"
#include "effect/battle/hits/hit_styles.h"
#include "effect/battle/status/casting.h"
#include "field/puppet/puppet3d.h"
#include "platform/math/angle.h"
#include "vlib/random/shared_random.h"

namespace velmo::battle {
namespace {

using hit_style_t = void (*)(math::Vector3 position, float scale);

/// A cut's tilt: 30° or 60°, give or take 5°.
float hit_tilt() {
  constexpr float steep = math::pi / 3;
  constexpr float shallow = math::pi / 6;
  constexpr float spread = 0.17453292f;
  constexpr float half_spread = 0.08726646f;
  // The low bit of one random number picks the base and a second draw spreads it: an odd number
  // and a draw of 0 give 25°.
  const float base = (shared_random().next() & 1) ? shallow : steep;
  return base + RandFloat() * spread - half_spread;
}

void SpawnHitStyle3(math::Vector3 p, float s) {
  // Flash and glow share one colour and differ only in alpha; the rings repeat the glow.
  SpawnHitFlash(p, 0x8C5A5AE6, 0xC85A5AE6, s, hit_tilt(), 1.0f, 0);
  SpawnSparkBurst(p, 0x8C6464C8, 0.15f, 0.8f * s, 4, 0.6, 0);
  SpawnRingBurst(p, 0xC85A5AE6, s, 1, 1.0f, 0);
}

void SpawnHitStyle4(math::Vector3 p, float s) { SpawnImpactBlue(p, s, hit_tilt()); }

void SpawnHitStyle5(math::Vector3 p, float s) {
  SpawnHitFlash(p, 0xA0C85032, 0xDCC85032, s, hit_tilt(), 1.2f, 0);
  SpawnSparkBurst(p, 0x8CC86432, 0.15f, 1.1f * s, 8, 0.6, 0);
  SpawnRingBurst(p, 0xDCC85032, s, 1, 1.0f, 0);
}

void SpawnHitStyle6(math::Vector3 p, float s) { SpawnImpactRed(p, s, hit_tilt()); }

// The style number is the index, so the order matters; the null at 0 makes style 0 show nothing.
constexpr std::array<hit_style_t, 9> hit_styles = {
    nullptr,        SpawnHitStyle1, SpawnHitStyle2, SpawnHitStyle3, SpawnHitStyle4,
    SpawnHitStyle5, SpawnHitStyle6, SpawnHitStyle7, SpawnHitStyle8,
};

/// The hit settings of the motion that the figure plays, or null.
const puppet::hitmarkinf_t* motion_hit(unit::puppet_t* attacker) {
  return attacker && attacker->model() ? attacker->model()->hit_mark() : nullptr;
}

/// A random point between a quarter and three quarters up the target's figure, and up to 0.4 cells around it.
math::Vector3 hit_point(const mark_t& mark) {
  constexpr float reach_cells = 0.4f;
  const body_t body = mark.unit ? unit_body(*mark.unit) : body_t{unset_vector, unset_vector};
  const float angle = RandFloat() * math::two_pi;
  const float radius = reach_cells * grid::cell_size;
  // The offset is horizontal and its length constant, so only its direction varies; the height
  // comes from the ratio below.
  const math::Vector3 offset{std::cos(angle) * radius, 0, std::sin(angle) * radius};
  const float t = RandFloat() * 0.5f + 0.25f;
  const math::Vector3 point = body.foot == body.head ? body.foot : body.foot + (body.head - body.foot) * t;
  return point + offset;
}

void show_hits(const hit_t& hit, marker_t& marker, unit::puppet_t* attacker) {
  int32_t style = hit.style;
  if (style == hit_t::style_of_motion) {
    // The motion is asked once, so all marks of a blow get the same style.
    const puppet::hitmarkinf_t* settings = motion_hit(attacker);
    if (!settings) return;
    style = settings->kind;
  }
  // As an unsigned number a negative style becomes huge and fails the same bounds check, which
  // also covers a kind taken from the motion.
  if (static_cast<uint32_t>(style) >= hit_styles.size() || !hit_styles[style]) return;
  marker.for_each([&](const mark_t& mark) {
    // The point is drawn once per mark, so that burst and rings share a centre.
    const math::Vector3 point = hit_point(mark);
    hit_styles[style](point, hit.scale);
    if (hit.ring != hit_t::no_ring) SpawnConcentrateRings(point, hit.ring);
  });
}

void play_hit_sound(const hit_t& hit, unit::puppet_t* attacker) {
  if (hit.sound.empty()) return;
  basic_string_t name = hit.sound;
  float volume = hit.volume;
  if (std::string_view(hit.sound) == "*") {
    const puppet::hitmarkinf_t* settings = motion_hit(attacker);
    if (!settings) return;
    name = settings->sound;
    // The hit's volume scales that of the motion: 0.8 × 0.5 plays at 0.4. A named sound uses the
    // hit's volume alone.
    volume = settings->volume_factor * hit.volume;
  }
  if (!name.empty() && volume > 0) sound::play(name, volume, 0);
}

}  // namespace

void play_hit_effect_on_units(const hit_t& hit, unit::unit_t& attacker,
                              const std::vector<std::weak_ptr<unit::unit_t>>& targets) {
  weak_units_marker_t marker(targets);
  play_hit_effect(hit, marker, attacker.puppet);
}

void play_hit_effect(const hit_t& hit, marker_t& marker, unit::puppet_t* attacker) {
  show_hits(hit, marker, attacker);
  // The sound does not depend on whether a burst was shown: a hit with style 0 and a named sound
  // is still heard if there is a mark.
  if (marker.empty()) return;
  play_hit_sound(hit, attacker);
}

}  // namespace velmo::battle
