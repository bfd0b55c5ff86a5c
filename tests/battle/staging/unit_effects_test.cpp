/*
 * Fires effects on the garden's units and judges them by the particles they leave or the sound
 * they make. Pop-ups go through a one-record `btSingly` table written on the spot, while hits are
 * played directly on a list of units. Effects and the loaded table outlast a firing, so both are
 * cleared before another record is tried.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "battle/staging/hits/hit_effect.h"
#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/immediate/singly_table.h"
#include "battle/staging/staging_scene.h"
#include "device/sound/cache/playback.h"
#include "device/sound/direct_sound.h"
#include "effect/list/effect_list.h"
#include "effect/particle/billboard.h"
#include "effect/support/effect_test.h"
#include "platform/support/sounds.h"

namespace {

using namespace velmo::battle;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t miss = 33;

class UnitEffects : public StagingScene {
 protected:
  ~UnitEffects() override { unload_singly_table(); }

  /// Fires the miss pop-up at a height of the figure, and answers where its first label stands.
  math::Vector3 MissAt(float height, const unit_ptr& unit) {
    ClearAllEffects();
    unload_singly_table();
    WriteRecords<singly_rec_t>(folder, "btSingly", {{miss, height, 1}});
    single_marker_t marker(*unit);
    install_effect({miss, 0}, marker, true);
    RunEffects(0.01);
    const auto labels = ParticlesIn(Slot::Label);
    // With no label the answer is a point that matches no expected position, so the comparison
    // fails instead of reading an empty list.
    return labels.empty() ? math::Vector3{-1, -1, -1} : labels.front()->init.pos;
  }

  /// The particles that a hit makes at once.
  int ParticlesOf(const hit_t& hit, const std::vector<std::weak_ptr<unit::unit_t>>& list) {
    ClearAllEffects();
    // Counted without running the effects in between, so nothing has had time to expire or to
    // follow later.
    play_hit_effect_on_units(hit, *actor, list);
    int count = 0;
    for (int slot = 0; slot <= static_cast<int>(Slot::Label); ++slot) {
      count += static_cast<int>(ParticlesIn(static_cast<Slot>(slot)).size());
    }
    return count;
  }
};

TEST_F(UnitEffects, AKindShowsAtItsHeightOnTheFigureALittleHigher) {
  const body_t body = BodyOf(targets[0]);
  const math::Vector3 lift{0, 0.01f, 0};
  // The record's height runs from 0 at the foot to 1 at the head; NaN means the ground below the
  // foot.
  EXPECT_EQ(MissAt(0, targets[0]), body.foot + lift);
  EXPECT_EQ(MissAt(1, targets[0]), body.head + lift);
  const math::Vector3 ground = velmo::grid::ground_at(body.foot.x, body.foot.z, nan);
  EXPECT_EQ(MissAt(nan, targets[0]), ground + lift);
}

TEST_F(UnitEffects, AHitBurstsOnEveryLiveTarget) {
  const hit_t blue_cut{.style = 3, .scale = 1};
  const int one = ParticlesOf(blue_cut, {targets[0]});
  // Were this 0, the count for three targets would match 3 * 0 and prove nothing.
  ASSERT_GT(one, 0);
  EXPECT_EQ(ParticlesOf(blue_cut, target_list), 3 * one);
  EXPECT_EQ(ParticlesOf(blue_cut, std::vector<std::weak_ptr<unit::unit_t>>(2)), 0) << "all expired";
  EXPECT_GT(ParticlesOf({.style = 3, .ring = 3, .scale = 1}, {targets[0]}), one) << "with rings";
  // The three targets are alive here, so a count of 0 is due to the style alone.
  for (const int32_t style : {0, 9, -2, hit_t::style_of_motion}) {
    EXPECT_EQ(ParticlesOf({.style = style, .scale = 1}, target_list), 0) << style;
  }
}

/// The same garden, with a sound device whose output is recorded.
class UnitSounds : public UnitEffects {
 protected:
  UnitSounds() {
    player.host.audio_output().record();
    DirectSound::Create();
    velmo::sound::set_gains(10000, 10000);
    // The waves differ in level, so the level heard tells which are playing together.
    for (const auto& [name, level] : {std::pair{"hit", 1000}, {"ef073", 1000}, {"ef072", 2000}}) {
      folder.write(std::string("sound\\") + name + ".wav", WaveFile(Level(level, 1)));
    }
  }
  ~UnitSounds() override { DirectSound::Destroy(); }

  /// What is heard a moment later.
  int Heard() {
    player.run(3);
    return player.host.audio_output().frames().back().left;
  }
};

TEST_F(UnitSounds, AHitSoundsOnceHoweverManyItStrikes) {
  play_hit_effect_on_units({.style = 1, .scale = 1, .sound = "hit", .volume = 1}, *actor, target_list);
  // One sound for three targets: were each to play its own, the levels would add up to 3000.
  EXPECT_EQ(Heard(), 1000);
}

TEST_F(UnitSounds, EmbersCrackleLouderAboveScaleThree) {
  const struct {
    float scale;
    int heard;
  } cases[] = {{3, 1000}, {3.5f, 3000}};
  // Scale 3 itself still gives the single level of 1000. Above it the louder wave joins in: 1000 +
  // 2000 = 3000. Sound left over from the first case would be added to the second, hence the pause
  // at the end of each round.
  for (const auto& c : cases) {
    ClearAllEffects();
    unload_singly_table();
    WriteRecords<singly_rec_t>(folder, "btSingly", {{32, 0, c.scale}});
    single_marker_t marker(*targets[0]);
    install_effect({32, 0}, marker, true);
    EXPECT_EQ(Heard(), c.heard) << c.scale;
    player.run(90);  // The sounds die away.
  }
}

}  // namespace
