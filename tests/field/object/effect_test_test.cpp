/*
 * Runs the effect test as a process above an idle script process and steers it with scripted keys
 * and mouse. CreateEffTest builds the world while the script stays on top, and BeginEffTest then
 * hands control to the test. Each frame of `player` calls Update on the current test, so running
 * the input also moves the world's time. Objects, command blocks and the process stack are global,
 * which is why the fixture releases the test and then the script when a case ends.
 */
#include "field/object/effect_test.h"

#include <gmock/gmock.h>

#include "base/process/process_stack.h"
#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "device/input/input.h"
#include "device/support/graphics_test.h"
#include "device/support/scripted_input.h"
#include "field/object/camera_object.h"
#include "field/object/command_block.h"
#include "field/object/field_object.h"
#include "field/object/model_object.h"
#include "field/object/scene_field.h"
#include "field/object/sprite_object.h"
#include "field/support/yard.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"
#include "script/variables/variables.h"

namespace {

using namespace tessar;
using testing::HasSubstr;

struct ScriptProcess final : CProcess {
  ScriptProcess() : CProcess("Script") {}
};

/// The effect test in the yard, under a script process that does nothing.
class EffectTest : public testing::Test {
 protected:
  EffectTest() : graphics({640, 360}) {
    WriteYard(folder);
    script = StartProcess<ScriptProcess>();
    player.frame = [](double step) {
      // No test exists yet when this is set up, so it is looked up anew in each frame, and a frame
      // without one does nothing.
      if (CEffTest* test = CurrentEffTest()) test->Update(step);
    };
  }
  ~EffectTest() override {
    ReleaseEffTest();
    script->Release();
  }

  CEffTest& Started(std::string_view field = "yard", std::string_view character = "walker") {
    EXPECT_TRUE(CreateEffTest(field, character)) << folder.log();
    EXPECT_TRUE(IsTopProcess("Script"));
    EXPECT_TRUE(BeginEffTest());
    return *CurrentEffTest();
  }

  static CObject& Character() { return *FindObject(tag_player); }
  static CCameraObj& Camera() { return static_cast<CCameraObj&>(*FindObject(tag_camera)); }

  GameFolder folder;
  HeadlessGraphics graphics;
  ScriptedInput player;
  CProcess* script = nullptr;
};

TEST_F(EffectTest, TheWorldIsBuiltAndTheCameraFollowsTheCharacter) {
  Started();
  CObject& character = Character();
  EXPECT_EQ(character.kind, CObject::Sprite);
  EXPECT_EQ(character.GetDirID(), 4);
  EXPECT_EQ(character.dirMode, 4);
  EXPECT_EQ(character.GetSize(), (math::Vector3{2, 8, 0}));
  ASSERT_NE(FindObject(tag_map), nullptr);
  EXPECT_EQ(Camera().GetLock(), tag_player);
  character.SetPos(3, 0, 2);
  player.run();
  // The camera aims at a third of the character's height above its feet: 8 / 3 for the walker.
  EXPECT_EQ(SceneFieldEnv.camera.at, (math::Vector3{3, 8.0f / 3, 2}));

  // Clearing this parameter ends the following, so the aim stays at the earlier place although the
  // character moves on.
  Camera().SetParam(0, 0);
  character.SetPos(9, 0, 9);
  player.run();
  EXPECT_EQ(SceneFieldEnv.camera.at, (math::Vector3{3, 8.0f / 3, 2}));
}

TEST_F(EffectTest, AModelCharacterFacesEast) {
  mesh::MeshData body;
  body.name = "statue";
  body.mesh = formats::MeshBuilder().add(formats::box({1, 4, 1})).finish();
  body.materials = {mesh::Material{.name = "stone"}};
  mesh::Frame root{"statue", {}, {}, {}};
  root.meshes.push_back(std::move(body));
  folder.write("mesh\\statue.x", formats::write_mesh_file({std::move(root), {}}));
  Started("yard", "statue");
  EXPECT_EQ(Character().kind, CObject::Model);
  EXPECT_EQ(Character().GetDirID(), 2);
  EXPECT_EQ(Character().shadowSize, 1);

  // Its colour does not tint it; its alpha fades its vertices.
  auto& statue = static_cast<CModelObj&>(Character());
  statue.SetColor(0, 0, 0, 0.5f);
  statue.Update(0.1);
  std::vector<int> alphas;
  statue.model->model->ForEachSubset(
      [&](CModel&, D3DFrame&, D3DMesh* container, SModelSubset* subset, ModelContext) {
        // The walk also visits the subsets of a container. Taking the calls without a subset
        // counts each container once.
        if (container && !subset) alphas.push_back(container->Alpha());
        return 1;
      },
      nullptr);
  // Half of 255 is 127.5, which is rounded up to 128.
  EXPECT_THAT(alphas, testing::ElementsAre(128));
  EXPECT_FALSE(statue.model->model->flags & (CModel::animated_flag | CModel::shared_clock_flag));
}

TEST_F(EffectTest, WithoutAFieldTheTestFailsYetRunsOnNoGround) {
  EXPECT_FALSE(CreateEffTest("nowhere", "walker"));
  EXPECT_THAT(folder.log(), HasSubstr("error: is not 3d-data. 2 -10"));
  EXPECT_EQ(FindObject(tag_map), nullptr);
  EXPECT_TRUE(BeginEffTest());
  player.tap("Right");
  EXPECT_GT(Character().GetPos().x, 0);
}

TEST_F(EffectTest, WithoutInputTheWorldRunsUnsteered) {
  Started();
  Cmd_Begin(tag_player);
  Cmd_SetPos(0, 100, "t_lerp", 100, 0, 0);
  Cmd_End(200);
  DIApplication::Destroy();
  CurrentEffTest()->Update(0.05);
  // The scripted move covers 100 units in 100 seconds, so a step of 0.05 seconds moves the
  // character by 0.05.
  EXPECT_NEAR(Character().GetPos().x, 0.05, 1e-5);
  DIApplication::Create();
}

TEST_F(EffectTest, ControlRunsTheWorldFourTimesFasterUpToAFrameOfTwelve) {
  Started();
  CObject& character = Character();
  Cmd_Begin(tag_player);
  Cmd_SetPos(0, 100, "t_lerp", 100, 0, 0);
  Cmd_End(200);
  player.down("Ctrl");
  player.run();
  // One frame of 1/60 counts fourfold, as 4/60 = 1/15 of a second, and the move makes one unit a
  // second.
  EXPECT_NEAR(character.GetPos().x, 100 * (1.0 / 15) / 100, 1e-5);
  CurrentEffTest()->Update(0.2);
  // Four times 0.2 would be 0.8, but the step is held to 1/12, so x ends at 1/15 + 1/12 = 0.15.
  EXPECT_NEAR(character.GetPos().x, (1.0 / 15 + 1.0 / 12) / 1, 1e-5);
}

TEST_F(EffectTest, EscapeHandsBackToTheScriptAndTheTestWaitsForQuietInput) {
  CEffTest& test = Started();
  SetVar("Result", 0);
  player.tap("Escape");
  EXPECT_TRUE(IsTopProcess("Script"));
  EXPECT_EQ(GetVar("Result"), 1);
  EXPECT_TRUE(test.waitForIdle);
  BeginEffTest();
  player.down("Right");
  player.run(5);
  // The key is held for five frames, yet the character stays where its body is, because the test
  // still waits for a frame without input.
  EXPECT_EQ(Character().GetPos().x, test.body.position.x);
  EXPECT_TRUE(test.waitForIdle);
  player.up("Right");
  player.run();
  EXPECT_FALSE(test.waitForIdle);
}

TEST_F(EffectTest, ARightDragTurnsTheCameraAndStaysInTheTest) {
  Started();
  const float yaw = SceneFieldEnv.camera.yaw;
  // The cursor is placed before the button goes down, so only the 40 pixels of the later move
  // count as the drag.
  player.move({300, 200});
  player.button(mouse_button::right, true);
  player.run();
  player.move({340, 200});
  player.run();
  player.button(mouse_button::right, false);
  player.run();
  EXPECT_TRUE(IsTopProcess("EffTest"));
  // A quarter of a degree for each pixel: 40 pixels turn the camera by 10 degrees, about 0.1745
  // radians.
  EXPECT_NEAR(SceneFieldEnv.camera.yaw - yaw, 40 * 0.25 * 3.14159265 / 180, 1e-4);
}

/// Where the character's feet are on the back buffer, in the view that was drawn last.
math::Vector2 OnScreen(const CObject& character) {
  const gfx::State& state = D3D_State();
  const math::Vector4 clip = transform(character.GetPos(), state.view * state.projection);
  const gfx::Viewport& viewport = state.viewport;
  // Dividing by w gives -1 to 1 across the view, which is mapped to the viewport: 0 lands on 320
  // of a width of 640. The y axis is turned over because screen rows count downward.
  return {viewport.x + (clip.x / clip.w + 1) * 0.5f * static_cast<float>(viewport.width),
          viewport.y + (1 - clip.y / clip.w) * 0.5f * static_cast<float>(viewport.height)};
}

TEST_F(EffectTest, WithTheLeftButtonTheCharacterWalksTowardTheCursorOnAScreenOfAnySize) {
  struct ScreenSize {
    ScreenSize() { SetScreenSize({640, 360}); }
    // The screen size is global, so it is put back when the test's scope ends.
    ~ScreenSize() { SetScreenSize({VirtualScreenWidth, VirtualScreenHeight}); }
  } screen;
  Started();
  // OnScreen reads the matrices that drawing leaves in the device state, so one draw has to come
  // first. The frames after it only update, and both positions are therefore measured in the same
  // view.
  CurrentEffTest()->Draw();
  const math::Vector2 from = OnScreen(Character());
  player.move({static_cast<int32_t>(from.x) + 100, static_cast<int32_t>(from.y)});
  player.button(mouse_button::left, true);
  player.run(3);
  const math::Vector2 to = OnScreen(Character());
  EXPECT_GT(to.x - from.x, 2);
  EXPECT_LT(std::abs(to.y - from.y), (to.x - from.x) / 10);
}

TEST_F(EffectTest, TheArrowsWalkTheCharacterOnTheGroundAndRoundThePillar) {
  Started();
  CObject& character = Character();
  character.SetPos(3, 0, 4);
  // The test walks a body of its own. After the object has been moved directly, this flag marks
  // that body as out of date.
  CurrentEffTest()->bodyDirty = true;
  player.down("Right");
  player.run(30);
  // At 24 units a second, 30 frames would carry the character 12 units, from 3 to 15, so staying
  // below 5 shows that the pillar stops it.
  EXPECT_THAT(character.GetPos().x, testing::AllOf(testing::Gt(4.5f), testing::Lt(5.0f)));
  player.down("C");
  player.run(30);
  EXPECT_GT(character.GetPos().x, 7);
}

TEST_F(EffectTest, AfterAScriptedWalkTheCharacterWalksOnFromWhereItStands) {
  Started();
  Cmd_Begin(tag_player);
  Cmd_SetPos(0, 0, "", -10, 0, -10);
  Cmd_End(0.01);
  // The block ends at 0.01 seconds, which the first frame of 1/60 already passes.
  player.run(2);
  ASSERT_EQ(Character().GetPos(), (math::Vector3{-10, 0, -10}));
  player.down("Right");
  player.run(5);
  EXPECT_NEAR(Character().GetPos().x, -10 + 5 * 24.0 / 60, 0.01);
  EXPECT_NEAR(Character().GetPos().z, -10, 0.01);
}

TEST_F(EffectTest, AMotionOnceHoldsTheCharacterForItsLength) {
  CEffTest& test = Started();
  player.down("Shift");
  player.tap("5");
  player.up("Shift");
  // Two frames have already been taken off the 0.6 seconds, leaving about 0.567.
  EXPECT_NEAR(test.motionLock, 0.6 - 2.0 / 60, 1e-9);
  EXPECT_THAT(static_cast<CSpriteObj&>(Character()).animeName, testing::StrEq("DAMAGE_1"));
  const math::Vector3 before = Character().GetPos();
  player.down("Right");
  player.run(10);
  EXPECT_EQ(Character().GetPos(), before);
  // Together with the ten frames before, this makes 50 frames or 0.83 seconds, which is past the
  // lock of 0.6, so the held key takes effect.
  player.run(40);
  EXPECT_NE(Character().GetPos(), before);
}

TEST_F(EffectTest, TheEndOfTheTestEndsItsWorld) {
  Started();
  // The block is left open on purpose, so that the release has a current block to forget.
  Cmd_Begin(tag_player);
  ReleaseEffTest();
  EXPECT_TRUE(SceneObjectList.empty());
  EXPECT_TRUE(SceneCommandBlocks.empty());
  EXPECT_EQ(CurrentBlock, nullptr);
  EXPECT_EQ(FindProcessByName("EffTest"), nullptr);
}

}  // namespace
