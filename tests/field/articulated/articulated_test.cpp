#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "device/support/graphics_test.h"
#include "field/articulated/articulated.h"
#include "platform/image/argb.h"
#include "world/renderer/capture.h"

namespace {

using articulated::Blend;
using articulated::CArticulated;
using articulated::ChangeBlend_Timing;
using testing::HasSubstr;

constexpr uint32_t red = 0xFFFF0000;
constexpr uint32_t blue = 0xFF0000FF;

/// A project of one cell map, a 16 x 8 picture whose left half is red and right half blue.
struct Articulated : GraphicsTest {
  Articulated() : GraphicsTest({64, 64}) {
    platform::Image picture({16, 8}, red);
    picture.fill({8, 0, 16, 8}, blue);
    WritePicture("articulated\\parts.png", picture);
  }

  /// `packs` is the XML of the animation packs.
  std::shared_ptr<CArticulated> Make(std::string_view packs, std::string_view name = "test") {
    folder.write(std::string("articulated\\") + std::string(name) + ".sspj",
                 std::string(R"(<project><cellmap name="parts" image="parts.png" width="16" height="8">)"
                             R"(<cell name="red" x="0" y="0" width="8" height="8"/>)"
                             R"(<cell name="blue" x="8" y="0" width="8" height="8"/></cellmap>)") +
                     std::string(packs) + "</project>");
    return CArticulated::Create(name);
  }
};

/// Parts with their blends, each showing the red cell at the origin.
std::string Parts(std::initializer_list<const char*> blends, int frames = 30) {
  std::string xml = "<animepack name=\"pack\" fps=\"30\" frames=\"" + std::to_string(frames) + "\">";
  for (const char* blend : blends) xml += std::string("<part name=\"p\" parent=\"-1\" blend=\"") + blend + "\"/>";
  xml += "<animation name=\"run\">";
  for (size_t index = 0; index < blends.size(); ++index) {
    xml += R"(<partanime part="p"><attribute kind="cell"><key time="0" cell="red"/></attribute>)"
           R"(<attribute kind="priority"><key time="0" value=")" +
           std::to_string(index) + R"("/></attribute></partanime>)";
  }
  return xml + "</animation></animepack>";
}

TEST_F(Articulated, ProjectsWithBadPartsOrSpeedsAreRefused) {
  const char* packs[] = {
      R"(<animepack name="a" fps="30"><part name="p" parent="3"/></animepack>)",
      R"(<animepack name="a" fps="30"><part name="p" parent="1"/><part name="q" parent="0"/></animepack>)",
      R"(<animepack name="a" fps="0"><part name="p"/></animepack>)",
      R"(<animepack name="a" fps="30"><part name="p"/><animation name="x" fps="-5"/></animepack>)",
      R"(<animepack name="a" fps="thirty"/>)",
  };
  int number = 0;
  for (const char* pack : packs) {
    EXPECT_FALSE(Make(pack, "bad" + std::to_string(number++))) << pack;
  }
  EXPECT_THAT(folder.log(), HasSubstr("articulated::shared::GetProject: error: Articulated project load error. \""));
  EXPECT_TRUE(Make(Parts({"mix"})));
}

TEST_F(Articulated, OneProjectServesEveryNameOfItsFile) {
  const auto first = Make(Parts({"mix"}));
  ASSERT_TRUE(first);
  EXPECT_EQ(articulated::shared::GetProject("test"), articulated::shared::GetProject("G:\\ARTICULATED\\.\\test.sspj"));
  EXPECT_FALSE(CArticulated::Create(""));
  EXPECT_THAT(folder.log(), HasSubstr("articulated::CArticulated::Create: error: path is null."));
}

TEST_F(Articulated, AnimationsAreFoundInTheNamedOrTheCurrentPack) {
  const auto model = Make(R"(<animepack name="one" fps="30" frames="10"><part name="p"/>)"
                          R"(<animation name="run"/><animation name="walk"/></animepack>)"
                          R"(<animepack name="two" fps="30" frames="10"><part name="p"/><animation name="run"/>)"
                          R"(<animation name="jump"/></animepack>)");
  ASSERT_TRUE(model);
  EXPECT_EQ(model->FindAnimation("two:run").pack->name, "two");
  ASSERT_TRUE(model->SetAnimation(model->FindAnimation("jump"), 0, false));
  EXPECT_EQ(model->FindAnimation("run").pack->name, "two");
  ASSERT_TRUE(model->SetAnimation(model->FindAnimation("walk"), 0, false));
  EXPECT_EQ(model->FindAnimation("run").pack->name, "one");
  EXPECT_FALSE(model->FindAnimation("one:jump"));
}

TEST_F(Articulated, AStartBeyondTheEndLoopsOrStops) {
  const auto model = Make(Parts({"mix"}, 30));
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 2.5, true);
  EXPECT_DOUBLE_EQ(model->Length(), 1.0);
  EXPECT_DOUBLE_EQ(model->CurrentTime(), 0.5);
  EXPECT_EQ(model->CurrentFrame(), 15);
  model->SetAnimation(model->FindAnimation("run"), 2.5, false);
  EXPECT_DOUBLE_EQ(model->CurrentTime(), 1.0);
  EXPECT_FALSE(model->IsPlaying());
}

TEST_F(Articulated, WithAnEndCallbackLongStepsGoInFifteenthsOfASecond) {
  const auto model = Make(Parts({"mix"}, 3));  // 0.1 s
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, false);
  std::vector<double> overshoots;
  model->SetAnimationEnd(
      [&](const std::shared_ptr<CArticulated>&, double overshoot) { overshoots.push_back(overshoot); });
  model->SetInsidePuppetCall(true);
  model->Update(0.2);
  ASSERT_EQ(overshoots.size(), 1u);
  EXPECT_NEAR(overshoots[0], 2.0 / 15 - 0.1, 1e-9);  // The end came in the second chunk, which stopped the step.
  EXPECT_FALSE(model->IsPlaying());
}

TEST_F(Articulated, OutsideAPuppetCallTheModelHoldsItsPose) {
  const auto model = Make(Parts({"mix"}));
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, true);
  model->Update(0.5);
  EXPECT_EQ(model->CurrentTime(), 0);
}

TEST_F(Articulated, KeysHoldRunOrCurveToTheNext) {
  const auto model = Make(R"(<animepack name="pack" fps="10" frames="20"><part name="p"/><animation name="run">)"
                          R"(<partanime part="p">)"
                          R"(<attribute kind="rotation_z"><key time="0" value="90"/></attribute>)"
                          R"(<attribute kind="position_x"><key time="0" interpolation="hold" value="1"/>)"
                          R"(<key time="10" value="2"/><key time="20" value="4"/></attribute>)"
                          R"(<attribute kind="position_y"><key time="0" interpolation="bezier" curve="5 0 -5 0")"
                          R"( value="0"/><key time="20" value="10"/></attribute>)"
                          R"(</partanime></animation></animepack>)");
  ASSERT_TRUE(model);
  const struct {
    double time;
    float x, y;
  } cases[] = {{0, 1, 0}, {0.5, 1, -1.824f}, {1.0, 2, -5}, {1.5, 3, -8.176f}};
  for (const auto& c : cases) {
    model->SetAnimation(model->FindAnimation("run"), c.time, false);
    model->Refresh(velmo::renderer::capture_t{});
    const articulated::part_state_t& part = model->Parts()[0];
    EXPECT_FLOAT_EQ(part.position.x, c.x) << c.time;
    EXPECT_NEAR(part.position.y, c.y, 0.005) << c.time;  // Eased at both ends; y points down on the screen.
    EXPECT_NEAR(part.rotation.z, -1.5707963, 1e-6);
  }
}

TEST_F(Articulated, ColourBlendsTintTheCornersAndOffsetsDeformTheQuad) {
  const auto model = Make(R"(<animepack name="pack" fps="10" frames="10"><part name="p"/><animation name="run">)"
                          R"(<partanime part="p"><attribute kind="cell"><key time="0" cell="red"/></attribute>)"
                          R"(<attribute kind="alpha"><key time="0" value="0.5"/></attribute>)"
                          R"(<attribute kind="colour_blend"><key time="0" target="vertex" blendType="mix">)"
                          R"(<LT rgba="FFFF0000"/><RT rgba="FF00FF00"/><LB rgba="FF0000FF"/><RB rgba="FFFFFFFF"/>)"
                          R"(</key></attribute>)"
                          R"(<attribute kind="vertex"><key time="0"><LT x="-2" y="0"/><RB x="2" y="4"/></key>)"
                          R"(</attribute></partanime></animation></animepack>)");
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, false);
  model->SetScreenPosition({32, 32, 0.5f});
  model->SetColorMultiplier(0xFF808080);
  model->Refresh(velmo::renderer::capture_t{});
  const articulated::part_state_t& part = model->Parts()[0];
  ASSERT_TRUE(part.five_vertices);
  // Each corner: its colour times the grey multiplier, at half alpha; white takes the multiplier as it is.
  EXPECT_EQ(part.vertices[0].color, 0x80800000u);
  EXPECT_EQ(part.vertices[1].color, 0x80008000u);
  EXPECT_EQ(part.vertices[2].color, 0x80000080u);
  EXPECT_EQ(part.vertices[3].color, 0x80808080u);
  EXPECT_EQ(part.vertices[4].color, 0x80404040u);
  // The cell is 8 pixels square about the position; the offsets move two corners, and the centre is theirs.
  EXPECT_FLOAT_EQ(part.vertices[0].x, 26);
  EXPECT_FLOAT_EQ(part.vertices[3].x, 38);
  EXPECT_FLOAT_EQ(part.vertices[3].y, 40);
  EXPECT_FLOAT_EQ(part.vertices[4].x, 32);
  EXPECT_FLOAT_EQ(part.vertices[4].y, 33);
}

struct BlendCall {
  Blend blend;
  ChangeBlend_Timing timing;
  bool operator==(const BlendCall&) const = default;
};

TEST_F(Articulated, TheBlendCallbackHearsOfEachChangeOfBlend) {
  const auto model = Make(Parts({"mix", "mix", "add"}));
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, true);
  model->SetScreenPosition({32, 32, 0.5f});
  std::vector<BlendCall> calls;
  std::vector<bool> stencil;
  model->SetBlendChange([&](const std::shared_ptr<CArticulated>&, Blend blend, ChangeBlend_Timing timing) {
    calls.push_back({blend, timing});
    stencil.push_back(D3D_State().stencil.enabled);
    return blend;
  });
  const std::array blends{Blend::Mix, Blend::Add};
  {
    articulated::CRenderPreprocess preprocess(articulated::CRenderPreprocess::Capture(true), 0, true);
    model->Draw(preprocess, blends);
  }
  using enum ChangeBlend_Timing;
  EXPECT_EQ(calls, (std::vector<BlendCall>{
                       {Blend::Mix, Before}, {Blend::Mix, After}, {Blend::Add, Before}, {Blend::Add, After}}));
  EXPECT_EQ(stencil.front(), true);
  EXPECT_FALSE(D3D_State().stencil.enabled);  // Every state comes back when the draw ends.
}

TEST_F(Articulated, AMultiplyPartLeavesNoStageForTheMixAfterIt) {
  const auto model = Make(Parts({"mul", "mix"}));
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, true);
  model->SetScreenPosition({32, 32, 0.5f});
  std::vector<gfx::StageOp> stage_one;
  model->SetBlendChange([&](const std::shared_ptr<CArticulated>&, Blend blend, ChangeBlend_Timing timing) {
    if (timing == ChangeBlend_Timing::Before) stage_one.push_back(D3D_State().stages[1].color.op);
    return blend;
  });
  const std::array blends{Blend::Mix, Blend::Multiply};
  articulated::CRenderPreprocess preprocess(articulated::CRenderPreprocess::Capture(true), 0, false);
  model->Draw(preprocess, blends);
  ASSERT_EQ(stage_one.size(), 2u);
  EXPECT_EQ(stage_one[1], gfx::StageOp::Disable);
}

TEST_F(Articulated, ASinglePartIsDrawnInOneStage) {
  const auto model = Make(Parts({"mix"}));
  ASSERT_TRUE(model);
  model->SetAnimation(model->FindAnimation("run"), 0, true);
  model->SetScreenPosition({32, 32, 0.5f});
  model->SetScale({2, 2});
  bool stencil = true;
  model->SetBlendChange([&](const std::shared_ptr<CArticulated>&, Blend blend, ChangeBlend_Timing) {
    stencil = D3D_State().stencil.enabled;
    return blend;
  });
  const std::array blends{Blend::Mix};
  {
    articulated::CRenderPreprocess preprocess(articulated::CRenderPreprocess::Capture(true), 0, true);
    model->Draw(preprocess, blends);
  }
  EXPECT_FALSE(stencil);
  // The red cell, twice its size, centred on the position.
  const platform::Image screen = CaptureScreen();
  EXPECT_TRUE(RegionIs(screen, {25, 25, 39, 39}, red));
  EXPECT_TRUE(PixelIs(screen, {20, 32}, argb::black));
  EXPECT_EQ(model->ScreenRect(articulated::CRenderPreprocess::Capture(true)), (math::Rect{24, 24, 40, 40}));
}

}  // namespace
