/*
 * Composes flashes from additive quads drawn on top of everything, together with rings and
 * streaks. The local helpers fix what the layers of a look have in common and hand back the
 * particle, so that each layer can add its own turn, size or delay. The larger flashes are stacked
 * from the smaller ones. Nothing is kept between calls: all parts are spawned at once, and their
 * delays set the order in which they appear.
 */
#include "effect/battle/basic/flashes.h"

#include <string_view>

#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/streaks.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr double hit_time = 0.2;
constexpr double echo_delay = 0.05;  ///< From one ring or streak of a series to the next.

Particle Glow(std::string_view texture, double lifetime, Vector3 position, uint32_t color) {
  return Quad(texture, Slot::Additive, lifetime).at(position).color(color).on_top();
}

// Takes a width and a height, so that a caller can stretch the whole glow along one axis. The
// three layers share the angle and the delay and differ in texture and scale.
void SpawnGlowLayers(Vector3 position, uint32_t color, Vector2 size, float angle, double delay) {
  const auto layer = [&](std::string_view texture, float scale) {
    Glow(texture, hit_time, position, color).rotation(angle).grow(size * scale, EaseSqrt).fade().delay(delay);
  };
  layer("ball_02", 0.4f);
  layer("ball_02", 0.9f);
  layer("hit1", 1.2f);
}

void SpawnFaintRings(std::string_view texture, int count, double lifetime, Vector3 position, uint32_t color, float size,
                     double delay) {
  for (int i = 0; i < count; ++i) {
    SpawnRing(HalfAlpha(color), Slot::Additive, lifetime, texture, position, size).delay(echo_delay * i + delay);
  }
}

}  // namespace

void SpawnFlash(Vector3 position, uint32_t color, uint32_t end_color, float size, double lifetime, double delay) {
  // Each layer sets its own alpha, so the alpha in the caller's colour has no effect. That of the
  // end colour does count.
  const auto layer = [&](std::string_view texture, float scale, uint32_t alpha) {
    return Glow(texture, lifetime, position, with_alpha(color, alpha))
        .size(scale * size)
        .color_to(end_color)
        .delay(delay);
  };
  layer("shine_00", 0.6f, 200);
  layer("shine_00", 1.4f, 100).rotation(0.1f);
  layer("ball_03", 0.4f, 240);
}

void SpawnFireFlash(Vector3 position, float size, double delay) {
  // The start colour needs no alpha, since SpawnFlash puts one in for each layer. The end colour
  // has an alpha of zero, so the flash fades out while it turns redder.
  SpawnFlash(position, 0xC86432, 0x00C83232, size, hit_time, delay);
}

void SpawnHitGlow(Vector3 position, uint32_t color, float size, double delay) {
  SpawnGlowLayers(position, color, {size, size}, 0, delay);
}

// Lays a long streak, a glow and two delayed side streaks along one angle. The scale changes how
// thick the streaks are, while their length follows the size alone.
void SpawnHitFlash(Vector3 position, uint32_t color, uint32_t glow_color, float size, float angle, float scale,
                   double delay) {
  const float scaled = size * scale;
  Glow("ball_03", hit_time, position, color)
      .rotation(angle)
      .size(0.3f * scaled, 0)
      .grow({0, 5 * size})
      .fade(0.1f, 0.7f)
      .delay(delay);

  // Up to a scale of 1 the glow keeps its full width and only its height shrinks. Above that the
  // width takes up three tenths of the excess: a scale of 2 gives 1.3 times the width and twice
  // the height.
  const float widening = scale <= 1 ? 1 : 1 + 0.3f * (scale - 1);
  SpawnGlowLayers(position, glow_color, {size * widening, scaled}, angle, delay);

  // The second streak starts 0.05 s after the first and is anchored further out, at 3 instead of
  // 2.5.
  for (int i = 0; i < 2; ++i) {
    Glow("hit2", hit_time, position, HalfAlpha(glow_color))
        .rotation(angle)
        .size(0.3f * scaled, 0)
        .anchor(0, 2.5f + 0.5f * i)
        .grow({0.1f * scaled, 1.5f * size})
        .fade()
        .delay(echo_delay * i + delay);
  }
}

void SpawnDoubleRing(Vector3 position, uint32_t color, float size, double delay) {
  SpawnFaintRings("circle_11", 2, 0.4, position, color, 1.5f * size, delay);
}

// The count applies to each of the two ring textures, so 3 gives six rings. The flash scale leaves
// the rings as they are.
void SpawnRingBurst(Vector3 position, uint32_t color, float size, int count, float flash_scale, double delay) {
  SpawnFireFlash(position, 1.5f * size * flash_scale, delay);
  SpawnFireFlash(position, 2 * size * flash_scale, delay);
  SpawnFaintRings("circle_11", count, 0.3, position, color, 1.5f * size, delay);
  SpawnFaintRings("circle_30", count, 0.3, position, color, 2.8f * size, delay);
}

void SpawnHitSpray(Vector3 position, float size) {
  SpawnHitStreaks(position, 0xC8C86432, 0.1f, size, 1, 0);
  SpawnFireFlash(position, 1.5f * size, 0);
  SpawnFireFlash(position, 2 * size, 0);
  SpawnStreaksVertical(position, 0xF0C83232, 1.2f * size, 12, 1, 0.8, 0);
}

// Crosses two narrow shines at right angles over a turned cross and adds two round layers in the
// middle. The delayed ring lives 0.9 s from 0.05 s on, so it is gone before the 1 s layers are.
void SpawnStarGleam(Vector3 position, uint32_t color, float size) {
  const auto gleam = [&](std::string_view texture, double lifetime, uint32_t tint, Vector2 end_scale) {
    return Glow(texture, lifetime, position, tint).grow(end_scale * size, EaseRiseHoldFall).fade(0.1f, 0.6f);
  };
  gleam("cross_01", 1, color, {1.2f, 1.2f}).rotation(pi / 4);
  gleam("shine_00", 1, color, {0.3f, 1}).rotation(pi / 4);
  gleam("shine_00", 1, color, {0.3f, 1}).rotation(-pi / 4);
  gleam("circle_01", 1, ScaleAlpha(color, 1, 3), {0.3f, 0.3f}).size(0.2f * size);
  gleam("ring00", 0.9, HalfAlpha(color), {0.9f, 0.9f}).size(0.8f * size).fade(0.3f, 0.6f).delay(0.05);
  PlaySe("se906");
}
