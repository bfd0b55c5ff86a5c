/*
 * Lists short flashes, glows, rings and ray effects, nearly all of them single spawning calls at
 * chest with fixed arguments. The two ray exhibits share one helper, so that they differ in
 * direction only.
 */
#include "effect/battle/basic/flashes.h"
#include "effect/battle/basic/concentrate.h"
#include "gallery/exhibit.h"

namespace gallery {
namespace {

// Spawns a new effect on each call and returns a reference to it, so that the caller can still
// adjust it. "rays-in" sets inward that way, and "rays-out" keeps what the constructor chose.
efEffect::CConcentrate& concentrate() {
  return SpawnEffect<efEffect::CConcentrate>(chest, 0x786464C8, Slot::Additive, 0.3, 0.005, 9.0f, 0.3f);
}

const Theme flashes{"flashes",
                    {
                        {"flash", 0.2, [] { SpawnFireFlash(chest, 9, 0); }},
                        {"hit-glow", 0.2, [] { SpawnHitGlow(chest, 0xC832C832, 7, 0); }},
                        {"hit-flash", 0.25, [] { SpawnHitFlash(chest, 0x8C5A5AE6, 0xC85A5AE6, 4, 1, 1.2f, 0); }},
                        {"double-ring", 0.45, [] { SpawnDoubleRing(chest, 0xC864F064, 7, 0); }},
                        {"ring-burst", 0.35, [] { SpawnRingBurst(chest, 0xF0C83232, 4, 2, 1, 0); }},
                        {"hit-spray", 0.4, [] { SpawnHitSpray(chest, 5); }},
                        {"star-gleam", 1, [] { SpawnStarGleam(chest, 0xFF6464C8, 9); }},
                        {"rays-out", 1.2, [] { concentrate(); }},
                        {"rays-in", 1.2, [] { concentrate().inward = true; }},
                    }};

}  // namespace
}  // namespace gallery
