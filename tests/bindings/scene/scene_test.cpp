/*
 * Runs Lua text that calls the OBJ_, SCD_ and EFFTEST_ functions, then checks the C++ object
 * behind tag 5 or the values read back. OBJ_ calls act at once. SCD_ commands are gathered into a
 * block between SCD_Begin and SCD_End, and their effect is seen after the object's Update has let
 * time pass.
 */
#include "base/process/process_stack.h"
#include "bindings/support/script_api_test.h"
#include "field/object/command_block.h"
#include "field/object/effect_test.h"

using testing::HasSubstr;

namespace {

using namespace tessar;

// The search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Occurrences(std::string_view text, std::string_view part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

/// One plain scene object, tagged 5, for the scripts to drive.
class SceneScripts : public ScriptApiTest {
 protected:
  SceneScripts() {
    object->tag = 5;
    SceneObjectList.push_back(object);
  }
  // The object list, the blocks and the effect test live outside this fixture, so they are emptied
  // here before another test looks up its own tag 5.
  ~SceneScripts() override {
    ReleaseEffTest();
    ClearBlocks();
    ClearSceneObjects();
  }

  std::shared_ptr<CObject> object = std::make_shared<CObject>();
};

TEST_F(SceneScripts, GettersOfAMissingObjectAnswerTheirDefaults) {
  // With no object tagged 9, the direction answers -1 and the other getters 0. The setters below
  // do nothing, even without an open block, and raise no error.
  EXPECT_EQ(Eval("OBJ_GetDirID(9), OBJ_GetPosX(9), OBJ_GetParam(9, 0), OBJ_GetTimeRate(9)"), "-1 0 0 0");
  EXPECT_EQ(Lua("OBJ_SetPos(9, 1, 2, 3) SCD_SetPos(0, 1, 't_lerp', 1, 2, 3) return SCD_GetTag()"), "0");
}

TEST_F(SceneScripts, AnglesAreGivenAsYawPitchRoll) {
  EXPECT_EQ(Lua("OBJ_SetAngle(5, 1, 2, 3) return OBJ_GetYaw(5), OBJ_GetPitch(5), OBJ_GetRoll(5)"), "1 2 3");
  // Scripts give yaw first, but the object keeps pitch in x and yaw in y, so 0.5, 0.25 arrives as
  // {0.25, 0.5, 0}.
  Lua("SCD_Begin(5) SCD_SetAngle(0, 0, '', 0.5, 0.25, 0) SCD_End(1)");
  object->Update(0.1);
  EXPECT_EQ(object->GetAngle(), (math::Vector3{0.25f, 0.5f, 0}));
}

TEST_F(SceneScripts, ObjectValuesAndParameters) {
  // Values are cut to whole numbers, 8.7 to 8. Writing index 5 grows the list to six entries, the
  // new ones at 0, and index -1 is ignored.
  EXPECT_EQ(Lua("OBJ_SetParam(5, 5, 8.7) return OBJ_GetParam(5, 5), OBJ_GetParam(5, 4)"), "8 0");
  Lua("OBJ_SetParam(5, -1, 3) OBJ_SetDirID(5, DIR_SW) OBJ_SetColor(5, 0.5, 1, 1, 0.25) OBJ_SetTimeRate(5, 2)");
  EXPECT_EQ(object->params.size(), 6u);
  EXPECT_EQ(Eval("OBJ_GetDirID(5), OBJ_GetColorR(5), OBJ_GetColorA(5), OBJ_GetTimeRate(5)"), "5 0.5 0.25 2");
  Lua("OBJ_SetVisible(5, false) OBJ_SetActive(5, nil)");
  EXPECT_EQ(object->flags, 0);
}

TEST_F(SceneScripts, TheCameraCommandsAreTheOrdinaryOnes) {
  Lua("SCD_Begin(5) SCD_SetCameraZoom(0, 0, '', 40) SCD_SetCameraLock(0, TAG_Player) SCD_End(1)");
  object->Update(0.1);
  EXPECT_EQ(object->GetScale(), (math::Vector3{1, 1, 40}));
  EXPECT_EQ(object->GetParam(0), -10);
}

TEST_F(SceneScripts, AScriptFunctionCanBeTheCurve) {
  // A curve maps the elapsed share to the share of the way: 0.5 of 10 gives 5. A result that is
  // not a number, such as 'far', counts as 0.
  Lua("function halfway(t) return 0.5 end function word(t) return 'far' end "
      "SCD_Begin(5) SCD_SetPos(0, 4, 'halfway', 10, 0, 0) SCD_SetOffset(0, 4, 'word', 10, 0, 0) SCD_End(9)");
  object->Update(0.1);
  EXPECT_FLOAT_EQ(object->GetPos().x, 5);
  EXPECT_FLOAT_EQ(object->GetOffset().x, 0);
}

TEST_F(SceneScripts, AnUnknownCurveIsStraightAndSaysSoEachTime) {
  Lua("SCD_Begin(5) SCD_SetPos(0, 4, 'no_such_curve', 8, 0, 0) SCD_End(9)");
  object->Update(1);
  EXPECT_FLOAT_EQ(object->GetPos().x, 2);
  // Once for the share that the command has run, once for its end.
  EXPECT_EQ(Occurrences(folder.log(), "calling function<no_such_curve> : the function not found."), 2);
}

TEST_F(SceneScripts, ACurveMayBeginAnotherBlockForItsObject) {
  // The curve opens a new block while the old one is being run. The old block still finishes its
  // step, so its SCD_SetParam takes effect, and the new block moves the object at the next Update.
  Lua("function restart(t) SCD_Begin(5) SCD_SetPos(0, 0, '', 0, 7, 0) SCD_End(1) return t end "
      "SCD_Begin(5) SCD_SetPos(0, 1, 'restart', 4, 0, 0) SCD_SetParam(0, 1, 2) SCD_End(2)");
  object->Update(0.5);
  EXPECT_FLOAT_EQ(object->GetPos().x, 2);
  EXPECT_EQ(object->GetParam(1), 2);
  object->Update(0.5);
  EXPECT_EQ(object->GetPos(), (math::Vector3{0, 7, 0}));
}

TEST_F(SceneScripts, LongNamesAreKeptWhole) {
  const std::string name(40, 'c');
  Lua("function " + name + "(t) return 0.25 end SCD_Begin(5) SCD_SetPos(0, 1, '" + name + "', 8, 0, 0) SCD_End(2)");
  // Half the time has passed. A shortened name would not be found and the straight curve would
  // give 4, while the function's 0.25 gives 2.
  object->Update(0.5);
  EXPECT_FLOAT_EQ(object->GetPos().x, 2);
}

TEST_F(SceneScripts, TheDirectorsTagAndTimeAreZeroWhenLeftOut) {
  // A tag left out means 0. As that finds no object, the second SCD_Begin leaves the block for tag
  // 5 open.
  EXPECT_EQ(Lua("SCD_Begin(5) SCD_Begin() return SCD_GetTag()"), "5") << "no object is tagged 0";
  object->tag = 0;
  Lua("OBJ_SetPos(0, 1, 1, 1) SCD_Begin() SCD_SetPos(1, 0, '', 9, 9, 9) SCD_End()");
  object->Update(0.1);
  EXPECT_EQ(object->GetPos(), (math::Vector3{1, 1, 1})) << "the block ended at 0, before the move";
  EXPECT_EQ(FindBlock(object.get()), nullptr);
}

TEST_F(SceneScripts, AnEffectTestThatCannotBeBuiltStaysForTheScriptToRelease) {
  EXPECT_EQ(Eval("EFFTEST_Create('nowhere', 'nobody')"), "false");
  EXPECT_THAT(folder.log(), HasSubstr("error: is not 3d-data. 0 0"));
  EXPECT_NE(FindObject(tag_camera), nullptr) << "the camera is made all the same";
  EXPECT_NE(FindProcessByName("EffTest"), nullptr);
  EXPECT_EQ(Eval("EFFTEST_Begin()"), "true");
  EXPECT_TRUE(IsTopProcess("EffTest"));
  // A missing argument counts as false and stops both updating and rendering.
  Lua("EFFTEST_SetEnable()");
  const CProcess* process = FindProcessByName("EffTest");
  EXPECT_FALSE(process->updates || process->renders);
  Lua("EFFTEST_SetEnable(true)");
  EXPECT_TRUE(process->updates && process->renders);
  Lua("EFFTEST_Release() EFFTEST_Release()");
  EXPECT_EQ(FindProcessByName("EffTest"), nullptr);
  EXPECT_EQ(Eval("EFFTEST_Begin()"), "false");
}

}  // namespace
