/*
 * Draws a field of one slab next to an object that notes its draw calls, and checks when the other
 * objects draw and which render state is left. Drawing the field installs the global
 * FieldPassHook, which is called at the stages of a pass and reaches the painter through
 * SceneObjectList. The tests that call the hook by hand therefore draw the field first.
 */
#include "field/object/field_object.h"

#include <gmock/gmock.h>

#include "device/graphics/application.h"
#include "device/support/graphics_test.h"
#include "field/object/scene_field.h"
#include "formats/mesh_shapes.h"
#include "formats/mesh_writer.h"

namespace {

using namespace tessar;

/// Writes down the draws that reach it.
struct Painter final : CObject {
  void DrawPass(int sub_pass, int group) override {
    draws += "pass" + std::to_string(sub_pass) + "/" + std::to_string(group) + " ";
  }
  void DrawShadow() override { draws += "shadow "; }

  std::string draws;
};

/// A field of one plain slab, with an object that notes its draws.
class FieldObject : public testing::Test {
 protected:
  FieldObject() : graphics({64, 64}) {
    mesh::MeshData slab;
    slab.name = "slab";
    slab.mesh = formats::MeshBuilder().add(formats::box({20, 1, 20}), {}, 0, 0xFF808080).finish();
    slab.materials = {mesh::Material{.name = "slab"}};
    mesh::Frame root{"slab", {}, {}, {}};
    root.meshes.push_back(std::move(slab));
    folder.write("mesh\\slab.x", formats::write_mesh_file({std::move(root), {}}));
    EXPECT_TRUE(field->Load("slab")) << folder.log();
    SceneObjectList = {field, painter};
  }
  ~FieldObject() override {
    ClearSceneObjects();
    SceneFieldEnv = SFieldEnv();
  }

  GameFolder folder;
  HeadlessGraphics graphics;
  std::shared_ptr<CEffFieldObj> field = std::make_shared<CEffFieldObj>();
  std::shared_ptr<Painter> painter = std::make_shared<Painter>();
};

TEST_F(FieldObject, TheObjectsDrawAtTheStagesOfTheFieldsPass) {
  field->Draw(std::nullopt, nullptr);
  // The renderer chooses the order of the blend groups; the cut-out cells go before the soft ones.
  EXPECT_THAT(painter->draws, testing::HasSubstr("pass0/1 pass1/1 "));
  EXPECT_THAT(painter->draws, testing::HasSubstr("pass3/1 shadow "));
  EXPECT_THAT(painter->draws, testing::HasSubstr("pass2/1 "));
  // The order of the groups is free, so the whole string is not compared. The equal length still
  // rules out a further or repeated draw.
  EXPECT_EQ(painter->draws.size(), std::string("pass0/1 pass1/1 pass2/1 pass3/1 shadow ").size());
  EXPECT_EQ(FieldPassHook.context, field.get());
}

TEST_F(FieldObject, NothingDrawsIntoTheShadowMap) {
  field->Draw(std::nullopt, nullptr);
  // The draw was needed only to install the hook. Its notes are dropped so that just the calls
  // below count.
  painter->draws.clear();
  for (const uint32_t pass : {field_pass::casters, field_pass::receivers}) {
    for (const uint32_t stage : {field_stage::alpha, field_stage::add, field_stage::sub})
      FieldPassHook(stage, pass, nullptr);
  }
  EXPECT_EQ(painter->draws, "");
}

TEST_F(FieldObject, TheCutOutStageLeavesTheAlphaTestAsItWas) {
  field->Draw(std::nullopt, nullptr);
  gfx::State& state = D3D_State();
  // The state is given known values first, so a stage that does not put its own alpha test back
  // would show.
  state.alpha_test = {true, gfx::Compare::GreaterEqual, 8};
  FieldPassHook(field_stage::alpha, field_pass::main, nullptr);
  EXPECT_EQ(state.alpha_test, (gfx::AlphaTest{true, gfx::Compare::GreaterEqual, 8}));
}

TEST_F(FieldObject, AFieldWithoutMapsNeitherDrawsNorUpdates) {
  field->Unload();
  field->Draw(std::nullopt, nullptr);
  // The shake serves as a marker: it still has to be 3 after the update of a field without maps.
  SceneFieldEnv.cameraShake = 3;
  field->Update(0.1);
  EXPECT_EQ(painter->draws, "");
  EXPECT_EQ(SceneFieldEnv.cameraShake, 3);
}

TEST_F(FieldObject, TheSceneEndsFlatAndTheWorldComesBack) {
  field->Draw(std::nullopt, nullptr);
  const math::Matrix world = math::Matrix::translation({1, 2, 3});
  gfx::State& state = D3D_State();
  state.world = world;
  FieldPassHook(field_stage::add, field_pass::main, nullptr);
  // A single stage must give back the world matrix, as the pass goes on after it. A whole draw
  // instead ends without depth test, depth writes or lighting and with blending on, so whatever
  // draws next starts from that state.
  EXPECT_EQ(state.world, world);
  field->Draw(std::nullopt, nullptr);
  EXPECT_FALSE(state.depth.test);
  EXPECT_FALSE(state.depth.write);
  EXPECT_TRUE(state.blend.enabled);
  EXPECT_FALSE(state.lighting);
}

TEST_F(FieldObject, AFieldThatGoesLeavesTheRendererNoHook) {
  field->Draw(std::nullopt, nullptr);
  ClearSceneObjects();
  // The list has let go of its reference, so this one is the last and the field is destroyed here.
  // The hook holds a plain pointer to the field and would otherwise point at a dead object.
  field.reset();
  EXPECT_FALSE(FieldPassHook);
}

}  // namespace
