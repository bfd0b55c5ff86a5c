/*
 * Lists streaks, sparks, embers and glitter. Most entries make one call that yields the whole
 * effect, while two helpers repeat a call for a single streak until there are enough to judge.
 */
#include "effect/battle/basic/sparks.h"
#include "effect/battle/basic/streaks.h"
#include "effect/kit/chance.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

void screen_streaks() {
  // Each round adds one streak on either side, at x -7 and 7, so there are 24 in all. Every one
  // draws its own random turn, which spreads them around their centre.
  for (int i = 0; i < 12; ++i) {
    SpawnSparkStreak({-7, 4, 0}, 0xF0FFC864, 0.2f, 2, efEffect::RandomTurn(), 3, 0.5);
    SpawnSparkStreakShrink({7, 4, 0}, 0xF06464C8, 0.3f, 3, efEffect::RandomTurn(), 2, 0.5);
  }
}

void rainbow() {
  // All fourteen calls are identical, so any difference between the streaks arises inside
  // SpawnRisingStreak.
  for (int i = 0; i < 14; ++i) SpawnRisingStreak(feet, 0x96000000, 4);
}

const Theme sparks{"sparks",
                   {
                       {"screen-streaks", 0.5, screen_streaks},
                       {"spark-burst", 0.4, [] { SpawnSparkBurst(chest, 0xC8C86432, 0.3f, 5, 16, 1, 0); }},
                       {"flat-streaks", 0.4, [] { SpawnStreaksHorizontal(chest, 0xF03232C8, 6, 16, 0.7f, 1, 0); }},
                       {"embers", 0.5, [] { SpawnEmberBurst(chest, 3); }},
                       {"fire-sparks", 0.5, [] { SpawnFireSparks(chest, 3); }},
                       {"fountain", 0.35, [] { SpawnSparkFountain(chest, 4); }},
                       {"glitter", 0.55,
                        [] {
                          SpawnGlitterBurst({0, 1, -3}, 0xC8C86432, 4);
                        }},
                       {"rainbow", 0.4, rainbow},
                       {"rainbow-rise", 1, [] { SpawnRainbowRise(feet, 4); }},
                   }};

}  // namespace
}  // namespace gallery
