/*
 * Poison clouds are built here from two emitters that share one way of making smoke, and from
 * one-off bubbles, rings and flashes. The emitters place puffs on a shell above the unit and let
 * them sink and draw inward; the poison one changes to bubbles halfway through its life. The free
 * functions layer these parts, with the larger effects calling the smaller ones, so a change to
 * the green cloud also shows in those built on it.
 */
#include "effect/battle/status/poison.h"

#include <cmath>
#include <string_view>

#include "effect/battle/basic/puffs.h"
#include "effect/battle/basic/smoke.h"
#include "effect/battle/basic/streaks.h"
#include "effect/battle/hits/skill_hit.h"
#include "effect/battle/status/rising_lights.h"
#include "effect/kit/kit.h"

using namespace efEffect;

namespace {

constexpr uint32_t poison_green = 0x32C832;
constexpr double smoke_time = 0.6;

/// A bubble of the poison's sheet that rises `rise` and fades, in front of everything.
Particle Bubble(Slot slot, Vector3 start, float size, uint32_t color, float rise) {
  // Four cells in two columns, each half the sheet wide and high, play once over the bubble's one
  // second of life.
  constexpr SSpriteSheet bubble_sheet{.mode = SheetMode::HoldLastFrame,
                                      .duration = 1.0,
                                      .cellW = 0.5f,
                                      .cellH = 0.5f,
                                      .columns = 2,
                                      .count = 4,
                                      .first = 0,
                                      .ease = EaseLinear};
  return Sheet("bubble_00", slot, 1.0, bubble_sheet)
      .at(start)
      .size(size)
      .color(color)
      .move_by(Up(rise))
      .fade(0.1f, 0.7f)
      .on_top();
}

/// A dusty ring of smoke that starts 0.4 s into its course.
void SpawnSmokeRing(Vector3 position, float size, uint32_t color) {
  SpawnEffect<CSmoke>(position, size, color, 0.015, 1.0f, 0.0f).time = 0.4;
}

// What tells one poison from another; the first sound, the slot and the proportions are common to
// both.
struct PoisonStyle {
  uint32_t smoke, bubbles;
  std::string_view second_sound;
};

// Both styles give the smoke an alpha of 160 and the bubbles 120, so that they differ in hue but
// not in strength.
constexpr PoisonStyle green_poison{with_alpha(poison_green, 0xA0), with_alpha(poison_green, 0x78), "ef807z"};
constexpr PoisonStyle pink_poison{0xA0C86496, 0x78C86496, "ef098"};

void SpawnPoison(const PoisonStyle& style, Vector3 position, float size) {
  SpawnEffect<CBatPoison>(size / 3, 0.6f, position, style.smoke, style.bubbles, Slot::Additive);
  PlaySounds({"ef072", style.second_sound});
}

}  // namespace

void CSettlingCloud::EmitSmoke() const {
  const Vector3 direction = RandomDirection();
  // The bounds may run downward: this gives a distance from 3 to 1.
  const Vector3 shell = direction * Between(3, 1);
  // The lift of 5 keeps the shell clear of the point: its lowest puff starts at 2 and its highest
  // at 8, before scaling. With a scale of 1 and a height scale of 0.6 that is 1.2 to 4.8.
  const Vector3 offset{shell.x * scale_, (shell.y + 5) * scale_ * heightScale_, shell.z * scale_};
  const float fall = Between(3, 5) * heightScale_;
  // Half the sideways offset is taken back on the way down, so the cloud closes in on the axis as
  // it sinks.
  const Vector3 drift{-0.5f * offset.x, -fall, -0.5f * offset.z};
  SpawnSmokeTrio(pos_ + offset, smokeColor_, Between(1, 2) * scale_, drift, 0, 1.0);
}

bool CBatPoison::Update(double dt) {
  // The choice goes by the time of the update and not of the tick, so all ticks of one update make
  // the same kind. Each half of the life has room for about 15.
  for (Tick tick : Every(0.04, dt)) time < smoke_time ? EmitSmoke() : EmitBubble();
  return time < lifetime;
}

void CBatPoison::EmitBubble() const {
  const Vector3 direction = RandomDirection();
  const Vector3 shell = direction * Between(6, 2);
  // The shell reaches out to 6 but is lifted by only 2.5, so some bubbles start below the point,
  // down to -3.5 before scaling.
  const Vector3 start = pos_ + Vector3{shell.x * scale_, (shell.y + 2.5f) * scale_ * heightScale_, shell.z * scale_};
  const float size = Between(0.3f, 0.5f) * scale_;
  const float rise = Between(1.5f, 2.5f) * scale_ * heightScale_;
  Bubble(bubbleSlot_, start, size, bubbleColor_, rise);
}

CBatFailItem::CBatFailItem(float scale, float height_scale, Vector3 position)
    : CSettlingCloud(scale, height_scale, position, 0xA0B4B4B4) {
  PlaySounds({"ef072", "ef103", "ef098"});
}

bool CBatFailItem::Update(double dt) {
  for (Tick tick : Every(0.02, dt)) EmitSmoke();
  return time < lifetime;
}

void SpawnPoisonGreen(Vector3 position, float size) { SpawnPoison(green_poison, position, size); }

void SpawnPoisonPink(Vector3 position, float size) { SpawnPoison(pink_poison, position, size); }

void SpawnPoisonCloud(Vector3 position, float size) {
  // The fixed 2 keeps a small unit's cloud visible: size 1 gives 2.6, size 5 gives 5 and size 10
  // gives 8.
  const float cloud = 0.6f * size + 2;
  SpawnPoisonGreen(position, cloud);
  SpawnSparkle(position, green_poison.bubbles, 0.6f * cloud, 0);
  PlaySe("ef098");
  SpawnSmokeRing(position + Up(cloud / 4), cloud, green_poison.smoke);
  PlaySe("ef098");
}

void SpawnPoisonCloudImpact(Vector3 position, float size) {
  const Vector3 overhead = position + Up(1.4f * size);
  // The flashes hand back the delay that the sparks and streaks then wait, which ties the three
  // together in time.
  const double delay = SpawnHitFlashTriple(overhead, 1.4f * size, 5 * pi / 4);
  SpawnSparkBurst(overhead, with_alpha(poison_green, 0x8C), 0.15f, 1.54f * size, 8, 0.6, delay);
  SpawnStreaksHorizontal(overhead, 0xF0145014, 1.68f * size, 12, 0.5f, 0.8, delay);
  PlaySounds({"sb020", "sb023"});
  SpawnPoisonCloud(position, size);
}

void SpawnBubbleCloud(Vector3 position, uint32_t color, float size, int count) {
  const float third = size / 3;
  for (int i = 0; i < count; ++i) {
    // The root spreads the bubbles evenly over the disc while they work outward: of 60, number 15
    // is at half the full reach. Without the casts the quotient would be 0 for each of them. A
    // count of 0 never gets here.
    const float reach = std::sqrt(static_cast<float>(i) / static_cast<float>(count));
    const Vector3 around = RandomOnCircle(4 * reach * third);
    const Vector3 start = position + around + Up(Between(0, 2.5f) * third);
    const float bubble = Between(0.15f, 0.25f) * third;
    const float rise = Between(1.5f, 2.5f) * size / 6;
    Bubble(Slot::Additive, start, bubble, color, rise).delay(0.02 * i);
  }
  // The smoke does not depend on `count`. The rings widen as they go up, from 0.6 of the size to
  // all of it, and the widest is laid down twice for a denser top.
  const Vector3 middle = position + Up(size / 4);
  SpawnSmokeBillboard(middle, color, size);
  const Vector3 aside = RandomOnCircle(Between(0.7f, 0.5f) * size);
  SpawnSmokeBillboard(middle + aside, color, Between(0.5f, 0.7f) * size);
  SpawnSmokeRing(position + Up(0.15f * size), 0.6f * size, color);
  SpawnSmokeRing(position + Up(0.2f * size), 0.8f * size, color);
  for (int i = 0; i < 2; ++i) SpawnSmokeRing(middle, size, color);
}

void SpawnPoisonBurst(Vector3 position, float size) {
  SpawnBubbleCloud(position, green_poison.smoke, size, 60);
  PlaySounds({"ef072", "ef807z", "ef098", "ef077b"});
}
