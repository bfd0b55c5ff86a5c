#include "field/object/field_object.h"

#include <gmock/gmock.h>

#include "device/graphics/application.h"
#include "device/support/graphics_test.h"
#include "field/object/scene_field.h"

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

class FieldObject : public testing::Test {
 protected:
  FieldObject() : graphics({64, 64}) {
    field->maps.push_back(MakeRef<CFieldMap>());
    SceneObjectList = {field, painter};
  }
  ~FieldObject() override {
    DrawFieldMapHook = nullptr;
    ClearSceneObjects();
  }

  /// Draws a frame through a renderer that only calls the stages, with `pass` for each.
  void DrawStages(std::vector<uint32_t> stages, uint32_t pass = 0) {
    DrawFieldMapHook = [stages, pass](const D3DTexture*, const SFieldEnv&, std::optional<math::Rect>,
                                      FieldStageFunction stage, void* context) {
      for (const uint32_t number : stages) stage(context, number, pass, nullptr);
    };
    field->Draw(std::nullopt, nullptr);
  }

  HeadlessGraphics graphics;
  std::shared_ptr<CEffFieldObj> field = std::make_shared<CEffFieldObj>();
  std::shared_ptr<Painter> painter = std::make_shared<Painter>();
};

TEST_F(FieldObject, TheObjectsDrawAtTheirStages) {
  DrawStages({1, 8, 9, 10, 12, 13, 14, 15});
  EXPECT_EQ(painter->draws, "pass0/1 pass1/1 pass2/1 pass3/1 shadow ");
}

TEST_F(FieldObject, NothingDrawsIntoTheShadowMap) {
  DrawStages({9, 13, 14}, 0x10000000);
  DrawStages({9, 13, 14}, 0x20000000);
  EXPECT_EQ(painter->draws, "");
}

TEST_F(FieldObject, TheCutOutStageLeavesTheAlphaFunctionAsItWas) {
  gfx::State& state = D3D_State();
  std::vector<gfx::AlphaTest> seen;
  DrawFieldMapHook = [&](const D3DTexture*, const SFieldEnv&, std::optional<math::Rect>, FieldStageFunction stage,
                         void* context) {
    state.alpha_test = {true, gfx::Compare::GreaterEqual, 8};
    stage(context, 9, 0, nullptr);
    seen.push_back(state.alpha_test);
  };
  field->Draw(std::nullopt, nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (gfx::AlphaTest{true, gfx::Compare::GreaterEqual, 8}));
}

TEST_F(FieldObject, AFieldWithoutMapsNeitherDrawsNorUpdates) {
  field->maps.clear();
  bool drawn = false;
  DrawFieldMapHook = [&](const D3DTexture*, const SFieldEnv&, std::optional<math::Rect>, FieldStageFunction, void*) {
    drawn = true;
  };
  field->Draw(std::nullopt, nullptr);
  SceneFieldEnv.cameraShake = 3;
  field->Update(0.1);
  EXPECT_FALSE(drawn);
  EXPECT_EQ(SceneFieldEnv.cameraShake, 3);
  SceneFieldEnv = SFieldEnv();
}

TEST_F(FieldObject, TheSceneEndsFlatAndTheWorldComesBack) {
  const math::Matrix world = math::Matrix::translation({1, 2, 3});
  D3D_State().world = world;
  DrawStages({9, 13});
  const gfx::State& state = D3D_State();
  EXPECT_EQ(state.world, world);
  EXPECT_FALSE(state.depth.test);
  EXPECT_FALSE(state.depth.write);
  EXPECT_TRUE(state.blend.enabled);
  EXPECT_FALSE(state.lighting);
}

}  // namespace
