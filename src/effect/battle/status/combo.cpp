/*
 * Builds the flare of a combo from short-lived emitters. The spawn functions choose the colours
 * and usually lay two CCombo over each other, a glow and a shade. Each CCombo flashes a disc when
 * made, and its Update then adds lines, cones and flat rings until the last cone is out.
 */
#include "effect/battle/status/combo.h"

#include "effect/battle/basic/rings.h"
#include "effect/battle/basic/speed_line.h"
#include "effect/battle/status/rising_lights.h"
#include "effect/kit/kit.h"
#include "effect/list/effect_list.h"

using namespace efEffect;

namespace {

constexpr double ring_time = 0.35;

struct ComboColors {
  uint32_t glow, glow2, shade, shade2, sparks;
  Slot shade_slot = Slot::Blended;
};

/// While it lives, what is made is advanced with the second mask, as though an effect that has it made it.
class SecondMask {
 public:
  // The flag is global, and the destructor clears it instead of restoring it, so these guards must
  // not be nested: the inner one would switch the mask off for the rest of the outer scope.
  SecondMask() { inMask2Update = true; }
  ~SecondMask() { inMask2Update = false; }
  SecondMask(const SecondMask&) = delete;
  SecondMask& operator=(const SecondMask&) = delete;
};

void SpawnCombo(const ComboColors& colors, Vector3 position, bool play_sound, float scale) {
  // Only the second emitter gets play_sound, so that its sound is not doubled.
  SpawnEffect<CCombo>(scale, position, colors.glow, colors.glow2, false, Slot::Additive);
  SpawnEffect<CCombo>(scale, position, colors.shade, colors.shade2, play_sound, colors.shade_slot);
  SpawnSparkle(position, colors.sparks, scale, 0);
  if (play_sound) PlaySounds({"ef082", "ef109"});
}

}  // namespace

CCombo::CCombo(float size, Vector3 position, uint32_t color, uint32_t color2, bool play_sound, Slot slot)
    : centre_(position + Up(0.3f)), size_(size), color_(color), color2_(color2), slot_(slot) {
  Flat("circle_02", slot, 0.7).at(centre_).size(2 * size).color(with_alpha(color, 255)).fade(0.1f, 0.7f);
  if (play_sound) PlaySe("ef802");
}

bool CCombo::Update(double dt) {
  constexpr int cone_count = 4, flat_count = 3;
  for (Tick tick : Every(0.02, dt)) {
    SpawnSpeedLine(centre_, Up(), color2_, size_, size_, slot_, Seconds(0.4, 0.6) * ring_time);
  }
  for (Tick tick : Every(0.1, dt)) {
    // A long frame can hold several ticks, so the count is checked at each one to stop at four.
    if (conesMade_ < cone_count) EmitCone();
  }
  for (Tick tick : Every(0.07, dt)) {
    if (flatsMade_ < flat_count) EmitFlatRing();
  }
  // The fourth cone ends the emitter. The three flat rings come at shorter intervals and are out
  // by then.
  return conesMade_ < cone_count;
}

Model CCombo::Funnel(const RingShape& shape, uint32_t color, double opacity, float repeats) const {
  // Adding 0.5 before truncating rounds to the nearest: an alpha of 100 at 0.8 gives 80.
  const uint32_t foot_alpha = math::truncate_unsigned(argb::alpha(color) * opacity + 0.5);
  return RingModel("effect09", slot_, ring_time, shape)
      .at(centre_)
      .colors(with_alpha(color, 0), with_alpha(color, foot_alpha))
      .uv({0, 0, repeats, 1})
      .rotation(RandomTurn())
      .turn_by(pi / 20)
      .fade(0.2f, 0.6f, EaseSquare);
}

void CCombo::EmitCone() {
  SpawnGroundRing(color_, slot_, ring_time, "circle_18", centre_, 1.6f * size_);
  // The height goes from four sizes to 0 while the radius widens, which makes the cone collapse.
  Funnel({1.5f, 12, 1}, color_, 0.8, 3).scale(Vector3{0.7f, 4, 0.7f} * size_).grow({size_, 0, size_});
  ++conesMade_;
}

void CCombo::EmitFlatRing() {
  const float reach = 2.6f * size_;
  SpawnFloorRingZ(centre_, 0.48f * reach, 1.6f * reach, color2_, slot_, ring_time);
  // With size_ 1, reach is 2.6: the funnel widens from 0.78 to 2.6 and sinks from 2 to 0.5, so
  // unlike a cone it keeps some height.
  Funnel({1.3f, 24, 1}, color2_, 0.625, 4)
      .scale({0.3f * reach, 2 * size_, 0.3f * reach})
      .grow({reach, 0.5f * size_, reach});
  ++flatsMade_;
}

void SpawnComboBlue(Vector3 position, bool play_sound, float scale) {
  SpawnCombo({0x643232C8, 0x783232C8, 0x32FFFFFF, 0x3CFFFFFF, 0xC83232C8}, position, play_sound, scale);
}

void SpawnComboRed(Vector3 position, bool play_sound, float scale) {
  // The black shade needs the default blended slot, as black adds nothing in an additive one.
  SpawnCombo({0x64C85050, 0x78C83232, 0x64000000, 0x78000000, 0xC8C83232}, position, play_sound, scale);
}

void SpawnComboOrange(Vector3 position, float size) {
  const SecondMask second_mask;
  SpawnCombo({0x64C85050, 0x78C83232, 0x64C86432, 0x78502814, 0xC8C86432, Slot::Additive}, position, true, size);
}

void SpawnElementCombo(Vector3 position, int element, float size) {
  struct Pair {
    uint32_t ring, second;
  };
  constexpr Pair by_element[] = {{0x46A0A0A0, 0x54808080}, {0x64C85050, 0x78C83232}, {0x646464C8, 0x783232C8},
                                 {0x64969632, 0x783C3C14}, {0x64C86432, 0x78502814}, {0x5064FA14, 0x60145014},
                                 {0x78643296, 0x9028143C}};
  const Pair& colors = by_element[element >= 1 && element <= 6 ? element : 0];
  const SecondMask second_mask;
  SpawnEffect<CCombo>(size, position, colors.ring, colors.second, true, Slot::Additive);
}
