/*
 * Runs timed commands against one object with tag 7 and checks the position, parameters and
 * recorded calls they leave behind. The fixture opens a block with Cmd_Begin, the Cmd_ functions
 * fill whichever block CurrentBlock points at, and the object's Update plays it. The object has to
 * be in SceneObjectList before Cmd_Begin looks for its tag. Blocks and objects live in global
 * lists, which the fixture clears after each test.
 */
#include "field/object/command_block.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace {

using namespace tessar;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

/// Writes down the one-shot operations that reach it.
struct Recorder final : CObject {
  void ResetAnime() override { calls += "reset "; }
  void SetAnime(std::string_view name, bool loop, double start_time) override {
    calls += std::string(name) + (loop ? " loop " : " once ") + std::to_string(start_time).substr(0, 4) + " ";
  }
  void Backup() override { calls += "backup "; }
  void Restore() override {
    calls += "restore ";
    // Moves the object one unit per call, so that a test can read from the position how often the
    // restore ran.
    SetPos(pos + math::Vector3{1, 0, 0});
  }

  std::string calls;
};

class CommandBlocks : public testing::Test {
 protected:
  CommandBlocks() {
    object->tag = 7;
    SceneObjectList.push_back(object);
    Cmd_Begin(7);
  }
  ~CommandBlocks() override {
    ClearBlocks();
    ClearSceneObjects();
  }

  /// Runs the object's clock on to `time`.
  void RunTo(double time) {
    // Update takes a step and not a point in time, so the times passed within one test have to
    // rise.
    object->Update(time - clock);
    clock = time;
  }

  float X() const { return object->GetPos().x; }

  std::shared_ptr<Recorder> object = std::make_shared<Recorder>();
  double clock = 0;
};

TEST_F(CommandBlocks, AMoveHoldsFromItsStartAndStaysAtItsEnd) {
  Cmd_SetPos(1, 2, "t_lerp", 10, 0, 0);
  Cmd_End(5);
  const struct {
    double time;
    float x;
  } steps[] = {{1, 0}, {2, 5}, {3, 10}, {4.9, 10}};
  for (const auto& step : steps) {
    RunTo(step.time);
    EXPECT_FLOAT_EQ(X(), step.x) << step.time;
  }
  EXPECT_NE(FindBlock(object.get()), nullptr);
  RunTo(5.1);
  EXPECT_EQ(FindBlock(object.get()), nullptr);
  object->Update(1);
  EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(CommandBlocks, ALaterMoveStartsWhereTheEarlierOneEnds) {
  Cmd_SetPos(0, 1, "t_lerp", 10, 0, 0);
  Cmd_SetPos(1, 1, "t_lerp", 20, 0, 0);
  // Half of the second move is done: 10 + (20 - 10) * 0.5 = 15. Starting from the block's base of
  // 0 it would be 10.
  RunTo(1.5);
  EXPECT_FLOAT_EQ(X(), 15);
}

TEST_F(CommandBlocks, ANegativeDurationHoldsTheStartAndANotANumberIsDoneAtOnce) {
  Cmd_SetPos(0, -2, "t_lerp", 10, 0, 0);
  Cmd_SetPos(1, 1, "t_lerp", 20, 0, 0);
  Cmd_SetOffset(0, nan, "t_lerp", 3, 0, 0);
  RunTo(0.5);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FLOAT_EQ(object->GetOffset().x, 3);
  RunTo(1.5);
  EXPECT_FLOAT_EQ(X(), 15);
}

TEST_F(CommandBlocks, AnOutAndBackCurveLeavesTheBaseForLaterCommands) {
  Cmd_SetPos(0, 2, "t_rlerp", 10, 0, 0);
  Cmd_SetPos(3, 1, "t_lerp", 4, 0, 0);
  RunTo(1);
  EXPECT_FLOAT_EQ(X(), 10);
  // The first curve came back to 0, so the second move runs from 0 to 4 and stands at 2 half way.
  RunTo(3.5);
  EXPECT_FLOAT_EQ(X(), 2);
}

TEST_F(CommandBlocks, ANotANumberLeavesItsComponentAlone) {
  object->SetPos(1, 2, 3);
  // A block takes the object's position as its base when it begins. The fixture's block began at
  // zero, so a new one is needed for y to keep its 2.
  Cmd_Begin(7);
  Cmd_SetPos(0, 0, "", 10, nan, 5);
  RunTo(0.1);
  EXPECT_EQ(object->GetPos(), (math::Vector3{10, 2, 5}));
}

TEST_F(CommandBlocks, OneShotsFireOnceInTheStepThatPassesThem) {
  Cmd_SetVisible(2, false);
  Cmd_SetParam(0.5, 1, 4);
  Cmd_SetParam(0.6, 1, 6);
  Cmd_SetBackup(0.7);
  Cmd_SetAnime(1, 0, "A_NAME_FAR_LONGER_THAN_ITS_OLD_FIELD", true);
  // The step lands 0.25 past the animation's start at 1, and that overshoot is handed on as the
  // start time.
  RunTo(1.25);
  EXPECT_EQ(object->GetParam(1), 6);
  EXPECT_EQ(object->calls, "backup reset A_NAME_FAR_LONGER_THAN_ITS_OLD_FIELD loop 0.25 ");
  RunTo(2.5);
  EXPECT_FALSE(object->IsVisible());
  object->SetFlag(CObject::visible_flag, true);
  RunTo(3);
  EXPECT_TRUE(object->IsVisible());
  EXPECT_EQ(object->calls, "backup reset A_NAME_FAR_LONGER_THAN_ITS_OLD_FIELD loop 0.25 ");
}

TEST_F(CommandBlocks, AStrayParameterIndexIsIgnored) {
  Cmd_SetParam(0, -3, 1);
  Cmd_SetParam(0, std::numeric_limits<int32_t>::max(), 1);
  RunTo(1);
  EXPECT_TRUE(object->params.empty());
}

TEST_F(CommandBlocks, ATimeRateOfZeroStopsTheBlock) {
  Cmd_SetTimeRate(1, 0, "", 0);
  Cmd_SetPos(0, 4, "t_lerp", 8, 0, 0);
  RunTo(1.5);
  EXPECT_EQ(object->GetTimeRate(), 0);
  // The position is read and not fixed as a number, because only the standstill after this step
  // matters here.
  const float stopped = X();
  RunTo(3);
  EXPECT_EQ(X(), stopped);
}

TEST_F(CommandBlocks, AnEndAtZeroAppliesTheBaseAtTheFirstStep) {
  Cmd_End(0);
  object->SetPos(3, 3, 3);
  object->Update(0);
  EXPECT_NE(FindBlock(object.get()), nullptr);
  object->Update(0.1);
  EXPECT_EQ(FindBlock(object.get()), nullptr);
  EXPECT_EQ(object->GetPos(), (math::Vector3{}));
}

TEST_F(CommandBlocks, ANewBlockDiscardsTheOldOneWithItsPendingCommands) {
  Cmd_SetParam(1, 0, 5);
  Cmd_Begin(7);
  Cmd_End(3);
  ASSERT_EQ(SceneCommandBlocks.size(), 1u);
  RunTo(2);
  EXPECT_EQ(object->GetParam(0), 0);
}

TEST_F(CommandBlocks, AnEmptyBlockGoesAtTheNextUpdate) {
  RunTo(0.1);
  EXPECT_TRUE(SceneCommandBlocks.empty());
  EXPECT_EQ(CurrentBlock, nullptr);
}

TEST_F(CommandBlocks, RestoreTakesTheObjectsValuesAsTheBaseAtEveryStep) {
  Cmd_SetRestore(0);
  Cmd_SetPos(0, 0, "", nan, 5, nan);
  // Each step restores first and so moves x by one, giving 2 after two steps. The command then
  // sets y and leaves x and z as restored.
  RunTo(0.1);
  RunTo(0.2);
  EXPECT_EQ(object->calls, "restore restore ");
  EXPECT_EQ(object->GetPos(), (math::Vector3{2, 5, 0}));
}

TEST_F(CommandBlocks, TheScriptSeesTheCurrentBlock) {
  EXPECT_EQ(Cmd_GetTag(), 7);
  Cmd_Begin(99);  // No such object: the block stays current.
  EXPECT_EQ(Cmd_GetTag(), 7);
  EXPECT_TRUE(Cmd_End(1));
  EXPECT_EQ(Cmd_GetTag(), 0);
  EXPECT_FALSE(Cmd_End(1));
  Cmd_SetPos(0, 0, "", 4, 4, 4);
  RunTo(2);
  EXPECT_EQ(object->GetPos(), (math::Vector3{}));
}

TEST_F(CommandBlocks, AnObjectWithoutTimeRunsNoBlock) {
  Cmd_SetPos(0, 0, "", 4, 4, 4);
  object->SetTimeRate(-1);
  RunTo(1);
  EXPECT_EQ(object->GetPos(), (math::Vector3{}));
}

}  // namespace
