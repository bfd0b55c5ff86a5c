/*
 * Plays short slides of one frame to check playback modes, blending between tracks and the reading
 * of keys from text. An animation set turns seconds into ticks, and the controller blends its
 * tracks into the bound matrix on each advance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/mesh/animation/animation_controller.h"
#include "platform/mesh/loader/read_animations.h"
#include "platform/support/near.h"

namespace mesh {
namespace {

/// Moves the frame "arm" from the origin to `end` in two seconds of ten ticks.
AnimationSet Slide(math::Vector3 end, Playback playback = Playback::Loop) {
  AnimationSet set("slide", 10, {{"arm", {}, {}, {{0, {}}, {20, end}}}});
  set.set_playback(playback);
  return set;
}

TEST(AnimationSet, EndsAsItsPlaybackSays) {
  const struct {
    Playback playback;
    // At 2.5 seconds the clock stands at tick 25 of 20: a loop wraps to 5, a single run stays at
    // 20 and a ping-pong is back at 15.
    double tick_after_end;
    std::vector<double> passed;
  } cases[] = {{Playback::Loop, 5, {0, 0.5, 2, 2.5, 4}},
               {Playback::Once, 20, {0, 0.5}},
               {Playback::PingPong, 15, {0, 0.5, 3.5, 4}}};
  for (const auto& c : cases) {
    AnimationSet set = Slide({}, c.playback);
    set.set_callback_keys({{5, 0}, {-1, 1}, {21, 2}});
    EXPECT_EQ(set.tick_at(2), 20);
    EXPECT_EQ(set.tick_at(2.5), c.tick_after_end);

    std::vector<double> passed;
    // The windows touch, so a key on a border must be reported by just one of them.
    for (double from = 0; from < 4.5; from += 0.5) {
      for (const PassedKey& key : set.keys_between(from, from + 0.5)) passed.push_back(key.position);
    }
    EXPECT_EQ(passed, c.passed);
  }
}

TEST(AnimationController, FadesFromOneTrackToTheOther) {
  math::Matrix arm = math::Matrix::scaling({3, 3, 3});
  AnimationController controller({Slide({8, 0, 0}), Slide({0, 8, 0})});
  controller.bind([&](std::string_view) { return &arm; });
  controller.advance(1);
  EXPECT_TRUE(Near(transform_coord({0, 0, 1}, arm), {4, 0, 3})) << "what has no keys rests";

  auto& [old_track, new_track] = controller.tracks();
  // The old track freezes at x = 4 while the weights cross over from time 1 to 2. At 1.25 they are
  // 0.75 and 0.25: x = 4 * 0.75 = 3, and y = 1 * 0.25.
  old_track.speed = 0;
  old_track.key_weight(0, 1, 1);
  old_track.disable_time = 2;
  new_track.set = 1;
  new_track.enabled = true;
  new_track.weight = 0;
  new_track.key_weight(1, 1, 1);
  controller.advance(0.25);
  EXPECT_TRUE(Near(arm.row(3), {3, 0.25f, 0}));
  controller.advance(1);
  EXPECT_TRUE(Near(arm.row(3), {0, 5, 0}));
  EXPECT_FALSE(old_track.enabled);
}

TEST(ReadAnimations, GivesTheSameTurnForQuaternionAndMatrixKeys) {
  // Set b lists its keys backwards and names its frame last. The file's quaternion, w first, turns
  // the opposite way to the library's, so the reader must flip it to match the matrix.
  const auto sets = read_animations(xfile::parse(platform::text_bytes(R"(xof 0303txt 0032
    AnimationSet a { Animation { { arm } AnimationKey { 0; 2; 0;4;1,0,0,0;;, 9600;4;0.707107,0,-0.707107,0;;; } } }
    AnimTicksPerSecond { 4800; }
    AnimationSet b { Animation { AnimationKey { 4; 2; 9600;16;0,0,-1,0,0,1,0,0,1,0,0,0,0,0,0,1;;,
                                                      0;16;1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;;; } { arm } } })")));
  ASSERT_EQ(sets.size(), 2u);
  for (const AnimationSet& set : sets) {
    EXPECT_EQ(set.period(), 2);
    EXPECT_EQ(set.frames().at(0).frame, "arm");
    // Tick 3200 of 9600 is a third of the quarter turn, 30 degrees.
    EXPECT_TRUE(Near(to_matrix(set.frames()[0].sample(3200, {})).row(2), {0.5f, 0, 0.866025f})) << set.name();
  }
}

}  // namespace
}  // namespace mesh
