/*
 * Steps a fake puppet through motions and passives in simulated time, without drawing. Each test
 * writes a small document that maps names to lists of tracks, calls Run with chosen steps, and
 * checks the names played, the player's state or the computed timings. A motion begun by
 * play_motion covers the passive until its tracks run out or poll_motion ends it, and then the
 * passive starts again. The expected numbers all follow from the animation lengths given in Make.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/support/game_folder.h"
#include "field/puppet/puppet.h"
#include "field/support/fake_puppet.h"
#include "formats/packed_writer.h"

namespace {

using namespace velmo;
using puppet::puppet_t;
using state_t = puppet_t::player_state_t;

struct MotionPlayer : testing::Test {
  // The puppet data outlives a single test, so it is reset on both sides: each test reads its own
  // document and leaves none behind.
  MotionPlayer() { puppet::reset_bt_puppet(); }
  ~MotionPlayer() override { puppet::reset_bt_puppet(); }

  std::shared_ptr<FakePuppet> Make(std::string_view document) {
    folder.write("data\\btPuppet.dat",
                 formats::pack_json(std::string(R"({"S": {"fake": )") + std::string(document) + "}}"));
    // Each entry is a name, its seconds and its number of frames. "x" and "y" add up to one
    // second, and "pose" has a single frame, which makes it a still.
    auto fake = std::make_shared<FakePuppet>(std::vector<Animation>{{"stand", 1, 4},
                                                                    {"idle", 0.5, 3},
                                                                    {"attack", 0.2, 3},
                                                                    {"back", 0.3, 2},
                                                                    {"hold", 1, 2},
                                                                    {"a", 0.25, 2},
                                                                    {"b", 0.25, 2},
                                                                    {"x", 0.4, 2},
                                                                    {"y", 0.6, 2},
                                                                    {"pose", 1, 1}});
    fake->set_default_passive("stand", false);
    return fake;
  }

  GameFolder folder;
};

TEST_F(MotionPlayer, TheLatestPassiveShowsUntilItIsReleased) {
  const auto fake = Make(R"({"IDLE": [[1, false, "idle"]]})");
  fake->Run(0.01);
  EXPECT_EQ(fake->playing_name(), "stand");
  // The handle keeps the passive in force, so it must be stored. Dropping it uncovers the passive
  // pushed before it, and with none left the default shows.
  auto first = fake->push_passive("IDLE", false);
  // The document has no entry of this name, so the animation itself serves as the passive.
  auto second = fake->push_passive("attack", false);
  fake->Run(0.01);
  EXPECT_EQ(fake->playing_name(), "attack");
  second.reset();
  fake->Run(0.01);
  EXPECT_EQ(fake->playing_name(), "IDLE");
  // This runs 100 x 0.02 = 2 seconds over an animation of 0.5, which makes at least four starts.
  for (int frame = 0; frame < 100; ++frame) fake->Run(0.02);  // A passive of one looped animation plays it again.
  EXPECT_EQ(fake->playing_name(), "IDLE");
  EXPECT_GE(std::ranges::count(fake->played, "idle"), 4);
  first.reset();
  fake->Run(0.01);
  EXPECT_EQ(fake->playing_name(), "stand");
}

TEST_F(MotionPlayer, ATimedTrackRestartsItsAnimationThenTheNextPlaysOnce) {
  const auto fake = Make(R"({"SLASH": [[2, false, "attack", 0.5], "back"]})");
  fake->Run(0.01);
  // Drops the "stand" of the first frame, so that the list below holds only what the motion
  // causes.
  fake->played.clear();
  ASSERT_TRUE(fake->play_motion("SLASH"));
  for (int frame = 0; frame < 50; ++frame) fake->Run(0.02);
  // The track lasts 0.5 seconds and "attack" 0.2, so it starts at 0, 0.2 and 0.4 and is cut short
  // the third time. "back" then plays once for its own 0.3, and the whole second run here goes
  // past the end.
  EXPECT_EQ(fake->played, (std::vector<std::string>{"attack", "attack", "attack", "back", "stand"}));
  EXPECT_EQ(fake->player_state(), state_t::passive);
}

TEST_F(MotionPlayer, AWaitPlaysNothingThenReturnsToThePassive) {
  const auto fake = Make(R"({"PAUSE": [[0, false, 0.3]]})");
  fake->Run(0.01);
  ASSERT_TRUE(fake->play_motion("PAUSE"));
  fake->Run(0.25);
  EXPECT_EQ(fake->player_state(), state_t::motion);
  fake->Run(0.1);
  EXPECT_EQ(fake->player_state(), state_t::passive);
}

TEST_F(MotionPlayer, PollingEndsAMotionOnceItReachesAMarkedTrack) {
  const auto fake = Make(R"({"GUARD": ["attack", [1, true, "hold"]]})");
  fake->Run(0.01);
  ASSERT_TRUE(fake->play_motion("GUARD"));
  // The first track is not marked, so polling changes nothing. Once "hold" is reached, the poll
  // itself ends the motion, long before that track's second is over.
  EXPECT_FALSE(fake->poll_motion());
  EXPECT_EQ(fake->current_track()->name, "attack");
  fake->Run(0.3);
  EXPECT_EQ(fake->current_track()->name, "hold");
  EXPECT_TRUE(fake->poll_motion());
  EXPECT_EQ(fake->player_state(), state_t::passive);
}

TEST_F(MotionPlayer, AFrameLongerThanTheMotionEndsItAndRestartsThePassive) {
  const auto fake = Make(R"({"COMBO": [[2, false, "a", 0.25], [2, false, "b", 0.25]]})");
  fake->Run(0.01);
  fake->played.clear();
  ASSERT_TRUE(fake->play_motion("COMBO"));
  fake->Run(1);
  EXPECT_EQ(fake->played, (std::vector<std::string>{"a", "b", "stand"}));
  EXPECT_EQ(fake->player_state(), state_t::passive);
  // Both tracks take half of the one-second frame. The rest is not passed on to the passive, which
  // starts from its beginning.
  EXPECT_EQ(fake->animation_time(), 0);
}

TEST_F(MotionPlayer, TheLengthOfAMotionIsJustBelowItsTracks) {
  const auto fake = Make(R"({"TWO": ["x", "y"], "HITS": {".hit": 1.5, ".anime": ["x", "y"]}})");
  const puppet::timing_t& two = fake->motion_length("TWO");
  EXPECT_EQ(two.launch, 0);
  // The largest double below 0.4 + 0.6 = 1, so the end falls strictly inside the last track.
  EXPECT_EQ(two.end, std::nextafter(1.0, 0.0));
  // A hit after the last track stretches the end past it.
  EXPECT_GT(fake->motion_length("HITS").end, 1.5);
  EXPECT_EQ(fake->motion_length("NOTHING").end, 0);  // No such animation takes any time.
}

TEST_F(MotionPlayer, AStillPictureIsShownAndThenHeld) {
  const auto fake = Make(R"({"POSE": [[2, false, "pose", 1.0]]})");
  const puppet::source_list_t& tracks = fake->motion_tracks("POSE");
  // A still given a time is split in two: a very short track that shows the picture, then an
  // unnamed wait for the remainder, about 0.9999 seconds here. Together they keep the length asked
  // for.
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0].name, "pose");
  EXPECT_NEAR(tracks[0].time, 0.0001, 1e-9);
  EXPECT_TRUE(tracks[1].name.empty());
  EXPECT_NEAR(tracks[0].time + tracks[1].time, 1.0, 1e-12);
  fake->Run(0.01);
  ASSERT_TRUE(fake->play_motion("POSE"));
  fake->Run(0.9);
  EXPECT_EQ(fake->player_state(), state_t::motion);
  fake->Run(0.2);
  EXPECT_EQ(fake->player_state(), state_t::passive);
}

TEST_F(MotionPlayer, APassiveThatTakesNoTimeLetsTheFrameEnd) {
  const auto fake = Make(R"({"EMPTY": [[0, false, 0]]})");
  const auto idle = fake->push_passive("EMPTY", false);
  // A passive starts again when it ends, so one of no length could go round for ever within a
  // single frame. That Run returns at all is the main check, here and in the second call.
  fake->Run(0.5);
  EXPECT_EQ(fake->playing_name(), "EMPTY");
  fake->Run(0.5);
}

}  // namespace
