#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "field/render/field_effect.h"
#include "field/render/field_pass.h"
#include "field/render/garden_view.h"
#include "field/render/glare_streaks.h"
#include "field/render/offscreen_reach.h"
#include "field/render/shadow_map.h"

namespace {

/// How many pixels of a region differ between two pictures by more than a little.
int Changed(const platform::Image& a, const platform::Image& b, const math::Rect& region) {
  int changed = 0;
  for (int y = region.top; y < region.bottom; ++y)
    for (int x = region.left; x < region.right; ++x)
      if (!PixelIs(a, {x, y}, b.at(x, y), 12)) ++changed;
  return changed;
}

/// How many pixels differ at all.
int Differing(const platform::Image& a, const platform::Image& b) {
  int differing = 0;
  for (int y = 0; y < a.size().height; ++y)
    for (int x = 0; x < a.size().width; ++x) differing += a.at(x, y) != b.at(x, y);
  return differing;
}

int Brightness(uint32_t colour) { return argb::red(colour) + argb::green(colour) + argb::blue(colour); }

class Garden : public GardenView {
 protected:
  // Above the pond, looking north at the waterfall over it.
  Garden() { LookAt({17.5f, 0, 22.5f}, 0, 40, 45); }

  SModelSubset& Subset(std::string_view material) {
    SModelSubset* found = nullptr;
    map->model->ForEachSubset(
        [&](CModel&, D3DFrame&, D3DMesh* container, SModelSubset* subset, ModelContext) {
          if (subset && !subset->vertices.empty() && container->materials[subset->subset].name == material)
            found = subset;
          return 1;
        },
        nullptr);
    EXPECT_TRUE(found) << material;
    return *found;
  }

  static constexpr math::Rect pond{110, 80, 260, 140};
  static constexpr math::Rect waterfall{142, 50, 176, 76};
  static constexpr math::Rect lawn{0, 150, 80, 180};
};

TEST_F(Garden, DrawsEveryPassOfTheSampleMap) {
  LookAt({35, 5, 25}, 30, 25, 90);
  SaveShot(Frame(), "garden");
  EXPECT_TRUE(FieldImages.reflect && FieldImages.under && FieldImages.scene && FieldImages.glare && FieldImages.sky);
  EXPECT_TRUE(FieldShadowMap);
  EXPECT_TRUE(FieldEffectSlot);
  // Every effect that began has ended, and every file was found.
  EXPECT_EQ(folder.log().find("D3DEffect"), std::string::npos) << folder.log();
  EXPECT_EQ(folder.log().find("error"), std::string::npos) << folder.log();
}

TEST_F(Garden, EachGraphicsSettingSwitchesItsFeature) {
  const platform::Image all = Frame();
  SaveShot(all, "pond");
  const struct {
    int32_t* setting;
    const char* name;
    math::Rect region;
    int changed;  // At least this many pixels.
  } settings[] = {{&ReflectLevel, "reflection", pond, 500},
                  {&BumpEnable, "normal-maps", pond, 500},
                  {&ShadowEnable, "shadow-map", {60, 40, 320, 110}, 300},
                  {&GlareEnable, "glare", {0, 0, 320, 180}, 5000},
                  {&ShaderEnable, "shaders", pond, 500}};
  for (const auto& s : settings) {
    *s.setting = 0;
    const platform::Image without = Frame();
    *s.setting = 1;
    SaveShot(without, std::string("without-") + s.name);
    EXPECT_GE(Changed(all, without, s.region), s.changed) << s.name;
    EXPECT_LT(Changed(all, without, lawn), s.setting == &GlareEnable ? 100000 : 50) << s.name;
    if (s.setting == &ShadowEnable) {
      // A lamp's shadow falls on the lawn; the far terrace's wall faces the light and none of its texels shadow it.
      EXPECT_GE(Changed(all, without, {48, 100, 68, 116}), 40);
      EXPECT_EQ(Changed(all, without, {40, 15, 300, 28}), 0);
    }
  }
  // What each feature leaves behind goes with it.
  ShaderEnable = 0;
  Frame();
  EXPECT_FALSE(FieldImages.reflect || FieldImages.under || FieldShadowMap);
  EXPECT_EQ(FieldRenderFlags & (material_flag::reflect | material_flag::under_water | field_render::shadow), 0u);
  ShaderEnable = 1;
}

TEST_F(Garden, ThePondReflectsTheWaterfall) {
  // Looking low over the pond, its far half mirrors the waterfall: a pale streak below the fall's foot.
  LookAt({17.5f, 1.75f, 25}, 0, 22, 26);
  const platform::Image seen = Frame();
  SaveShot(seen, "reflection");
  ReflectLevel = 0;
  const platform::Image unmirrored = Frame();
  ReflectLevel = 1;
  const math::Rect mirror{130, 110, 190, 150};
  EXPECT_GE(Changed(seen, unmirrored, mirror), 300);
  int paler = 0;
  for (int y = mirror.top; y < mirror.bottom; ++y)
    for (int x = mirror.left; x < mirror.right; ++x)
      if (Brightness(seen.at(x, y)) > Brightness(unmirrored.at(x, y)) + 20) ++paler;
  EXPECT_GE(paler, 100);
}

/// A field effect that shows on every part the reflection and under-water images as they lie at nine points spread
/// over them, far from the part's own pixels.
constexpr std::string_view far_reading_effect = R"(
texture DecaleTex;
texture ReflectMap;
texture UnderMap;
sampler Decale : register(s0) = sampler_state { Texture = <DecaleTex>; };
sampler Reflect = sampler_state {
  Texture = <ReflectMap>; MinFilter = Point; MagFilter = Point; MipFilter = None; AddressU = Clamp; AddressV = Clamp;
};
sampler Under = sampler_state {
  Texture = <UnderMap>; MinFilter = Point; MagFilter = Point; MipFilter = None; AddressU = Clamp; AddressV = Clamp;
};

float4 Far(float2 uv : TEXCOORD0, float4 diffuse : COLOR0) : COLOR0 {
  float3 spread = 0;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      float2 at = float2(0.1 + 0.4 * x, 0.1 + 0.4 * y);
      spread += tex2D(Reflect, at).rgb + tex2D(Under, at).rgb;
    }
  }
  float4 color = tex2D(Decale, uv) * diffuse;
  return float4(lerp(color.rgb, spread / 18, 0.5), color.a);
}

technique DefaultMap { pass P0 { PixelShader = compile ps_2_0 Far(); } }
technique DefaultMap2 { pass P0 { PixelShader = compile ps_2_0 Far(); } }
technique NormalMap { pass P0 { PixelShader = compile ps_2_0 Far(); } }
technique ParallaxMap { pass P0 { PixelShader = compile ps_2_0 Far(); } }
technique ReflectMap { pass P0 { PixelShader = compile ps_2_0 Far(); } }
technique WaterMap { pass P0 { PixelShader = compile ps_2_0 Far(); } }
technique UnderMap { pass P0 { PixelShader = compile ps_2_0 Far(); } }
technique WaterUnderMap { pass P0 { PixelShader = compile ps_2_0 Far(); } }
)";

class FarReadingGarden : public Garden {
 protected:
  FarReadingGarden() { folder.write("shader\\NormalMap.fx", std::string(far_reading_effect)); }
  ~FarReadingGarden() override { DrawUnreadOffscreenImages = false; }

  /// The frame as it is drawn, and then drawn once more with every offscreen image drawn anew.
  std::pair<platform::Image, platform::Image> BothWays() {
    platform::Image saved = Frame();
    DrawUnreadOffscreenImages = true;
    platform::Image drawn = Frame();
    DrawUnreadOffscreenImages = false;
    return {std::move(saved), std::move(drawn)};
  }

  /// Takes away or gives back the normal maps of the pond and the walls, the parts that are given the images.
  void NormalMaps(bool on) {
    for (SModelSubset* subset : {&Subset("water"), &Subset("stone")})
      subset->flags = on ? subset->flags | material_flag::normal_map : subset->flags & ~material_flag::normal_map;
  }
};

TEST_F(FarReadingGarden, AnImageIsDrawnWhileAnyPartCanReadIt) {
  // Before any part has been given them, parts without normal maps read neither.
  NormalMaps(false);
  Frame();
  ASSERT_TRUE(FieldImages.reflect && FieldImages.under && FieldEffectSlot);
  constexpr uint32_t untouched = 0xFF123456;
  FieldImages.reflect->Texture()->fill(untouched);
  FieldImages.under->Texture()->fill(untouched);
  Frame();
  EXPECT_EQ(FieldImages.reflect->Texture()->read().at(0, 0), untouched);
  EXPECT_EQ(FieldImages.under->Texture()->read().at(0, 0), untouched);

  // The walls are given the reflection with their relief, the pond both images with its ripples under the water.
  SModelSubset& stone = Subset("stone");
  stone.flags |= material_flag::normal_map;
  const float under_wave = std::exchange(stone.extend->underWave, 0.0f);
  EXPECT_TRUE(OffscreenImagesRead().reflect);
  EXPECT_FALSE(OffscreenImagesRead().under);
  stone.extend->underWave = under_wave;
  EXPECT_TRUE(OffscreenImagesRead().under);
  NormalMaps(true);
  LookAt({60, 5, 45}, 0, 60, 15);  // Down on the far corner, away from the pond.
  Frame();
  EXPECT_NE(FieldImages.reflect->Texture()->read().at(0, 0), untouched);
  EXPECT_NE(FieldImages.under->Texture()->read().at(0, 0), untouched);

  // Once given, they stay with the effect, where the parts without normal maps can read them too.
  NormalMaps(false);
  EXPECT_TRUE(OffscreenImagesRead().reflect);
  EXPECT_TRUE(OffscreenImagesRead().under);
  map->model->flags &= ~CModel::drawn_flag;
  EXPECT_FALSE(OffscreenImagesRead().reflect || OffscreenImagesRead().under) << "nothing is drawn";
  map->model->flags |= CModel::drawn_flag;
}

// Each step looks from elsewhere than the last, so that an image left from it would show. The first frame that gives an
// image to the effect differs from the next, where the parts drawn before it read it too.
TEST_F(FarReadingGarden, LeavingTheUnreadImagesChangesNoPixel) {
  const struct {
    const char* step;
    bool normal_maps;
    math::Vector3 at;
    float yaw, pitch, distance;
  } steps[] = {{"nothing given yet", false, {17.5f, 0, 22.5f}, 0, 40, 45},
               {"the pond in view", true, {35, 5, 25}, 30, 25, 90},
               {"the pond out of view", true, {60, 5, 45}, 0, 60, 15},
               {"given before", false, {17.5f, 1.75f, 25}, 0, 22, 26},
               {"given before, far away", false, {60, 5, 45}, 180, 50, 20}};
  for (const auto& step : steps) {
    NormalMaps(step.normal_maps);
    Frame();  // Still from where the last step looked, so that the effect's values are as they will stay.
    LookAt(step.at, step.yaw, step.pitch, step.distance);
    const auto [saved, drawn] = BothWays();
    SaveShot(saved, std::string("far-reading, ") + step.step);
    EXPECT_EQ(Differing(saved, drawn), 0) << step.step;
  }
}

TEST_F(Garden, TheWaterfallScrolls) {
  const platform::Image first = Frame();
  const platform::Image later = Frame(0.4);
  EXPECT_GE(Changed(first, later, waterfall), 100);
  EXPECT_EQ(Changed(first, later, lawn), 0);
}

TEST_F(Garden, AWallFadesWhileItHidesTheLookAtPoint) {
  // From the south, low, at a point behind the first terrace's wall.
  LookAt({35, 2.5f, 37}, 0, 8, 60);
  SModelSubset& stone = Subset("stone");
  const platform::Image solid = Frame();
  Frame(0.5);
  const platform::Image faded = Frame(0.5);
  SaveShot(faded, "faded-wall");
  EXPECT_FLOAT_EQ(stone.extend->trans.alpha, stone.extend->trans.minAlpha);
  EXPECT_EQ(stone.blend, blend_code::alpha);
  EXPECT_GE(Changed(solid, faded, {100, 60, 220, 140}), 500);

  // Once clear it comes back, and is drawn opaque again.
  LookAt({35, 2.5f, 10}, 0, 40, 60);
  Frame(1);
  EXPECT_EQ(stone.extend->trans.alpha, 1);
  EXPECT_EQ(stone.blend, blend_code::copy);
}

TEST_F(Garden, TheLampsGlare) {
  const platform::Image glaring = Frame();
  GlareEnable = 0;
  const platform::Image plain = Frame();
  GlareEnable = 1;
  SaveShot(glaring, "glare");
  // Around the lamp at the pond's left the streaks brighten what they cross.
  int brighter = 0;
  for (int y = 60; y < 100; ++y)
    for (int x = 60; x < 100; ++x)
      if (Brightness(glaring.at(x, y)) > Brightness(plain.at(x, y))) ++brighter;
  EXPECT_GE(brighter, 1000);
}

// Over the sky every streak reads the sky's colour alone; there, and over a black background, the streaks are added
// up before they are drawn.
TEST_F(Garden, AddingUpTheStreaksChangesNoPixel) {
  const auto differing = [&](const std::string& view, const std::optional<math::Rect>& part = std::nullopt) {
    const platform::Image added = Frame(0, part);
    DrawStreaksWhole = true;
    const platform::Image whole = Frame(0, part);
    DrawStreaksWhole = false;
    SaveShot(added, "streaks, " + view);
    return Differing(added, whole);
  };
  const struct {
    const char* view;
    math::Vector3 at;
    float yaw, pitch, distance;
    uint32_t background;
  } views[] = {{"the pond", {17.5f, 0, 22.5f}, 0, 40, 45, env.bgColor},
               {"the garden from afar", {35, 5, 25}, 30, 25, 250, env.bgColor},
               {"the garden at dusk", {35, 5, 25}, 30, 25, 250, 0xFF234060},
               {"the garden by night", {35, 5, 25}, 30, 25, 250, argb::black},
               {"a dim sky", {35, 5, 25}, 120, 10, 250, 0xFF010203}};
  for (const auto& view : views) {
    LookAt(view.at, view.yaw, view.pitch, view.distance);
    env.bgColor = view.background;
    EXPECT_EQ(differing(view.view), 0) << view.view;
  }

  // Drawn into a part of the screen, whose squares begin at its corner; streaks that grow on every side, and that
  // shrink back from the screen's edges; and streaks whose sums go beyond white.
  LookAt({35, 5, 25}, 30, 25, 120);
  env.bgColor = views[0].background;
  const std::array<float, 3> args = env.glareArgs;
  const struct {
    const char* view;
    std::optional<math::Rect> part;
    std::array<int32_t, 2> steps;
    std::array<float, 3> args;
  } frames[] = {{"a part of the screen", math::Rect{13, 7, 307, 171}, env.glareSteps, args},
                {"streaks on every side", std::nullopt, {1, 3}, args},
                {"streaks within the screen", std::nullopt, {1, 2}, {-0.1f, args[1], args[2]}},
                {"a glare brighter than white", std::nullopt, env.glareSteps, {args[0], 4, args[2]}},
                {"streaks beyond all measure", std::nullopt, {1, 1}, {1e38f, args[1], args[2]}}};
  for (const auto& frame : frames) {
    env.glareSteps = frame.steps;
    env.glareArgs = frame.args;
    EXPECT_EQ(differing(frame.view, frame.part), 0) << frame.view;
  }
}

struct HookCall {
  uint32_t stage, pass;
};
std::vector<HookCall> HookCalls;
uint32_t StopAtStage = 0;

int RecordStage(void*, uint32_t stage, uint32_t pass, CFieldMap*) {
  HookCalls.push_back({stage, pass});
  return stage == StopAtStage ? 0 : 1;
}

TEST_F(Garden, TheHookHearsEveryStageOfEveryPass) {
  HookCalls.clear();
  FieldPassHook = {RecordStage, this};
  Frame();
  std::vector<uint32_t> opaque_passes;
  for (const HookCall& call : HookCalls)
    if (call.stage == field_stage::opaque) opaque_passes.push_back(call.pass);
  // Reflection and under-water once each; the main image three times, the shadow's casters and receivers between.
  EXPECT_THAT(opaque_passes, testing::ElementsAre(field_pass::reflection, field_pass::under_water, field_pass::main,
                                                  field_pass::casters, field_pass::receivers));
  EXPECT_EQ(HookCalls.back().stage, field_stage::frame_end);
  EXPECT_EQ(std::ranges::count(HookCalls, field_stage::alpha3, &HookCall::stage), 3);

  // A hook that answers 0 ends the pass there.
  HookCalls.clear();
  StopAtStage = field_stage::opaque;
  FieldPass = field_pass::main;
  EXPECT_EQ(DrawFieldPass(map.get()), 0);
  EXPECT_THAT(HookCalls, testing::SizeIs(2));
  StopAtStage = 0;

  // The pass puts back the filters as the hook's first call left them.
  FieldPassHook = {[](void*, uint32_t stage, uint32_t, CFieldMap*) {
                     if (stage == field_stage::pass_begin) D3D_State().samplers[0].min_filter = gfx::Filter::Point;
                     return 1;
                   },
                   nullptr};
  D3D_State().samplers[0].min_filter = gfx::Filter::Linear;
  EXPECT_EQ(DrawFieldPass(map.get()), 1);
  EXPECT_EQ(D3D_State().samplers[0].min_filter, gfx::Filter::Point);
  FieldPassHook = {};
}

}  // namespace

namespace {

bool Finite(const math::Matrix& matrix) {
  for (const auto& row : matrix.m)
    for (const float value : row)
      if (!std::isfinite(value)) return false;
  return true;
}

TEST_F(Garden, AViewAlongTheLightStillFitsTheShadowMap) {
  Frame();
  ASSERT_TRUE(FieldShadowMap);
  const velmo::graphic::scene_state_t scene;
  env.Apply();
  gfx::Light light = D3D_State().lights[0].light;
  light.direction = normalize(D3DApp->view.target - D3DApp->view.eye);
  FieldShadowMap->SetLight(light);
  ASSERT_EQ(FieldShadowMap->Fit(), platform::Result::Ok);
  EXPECT_TRUE(Finite(FieldShadowMap->LightView()));
  EXPECT_TRUE(Finite(FieldShadowMap->LightProjection()));
  FieldShadowMap->End();

  // With nothing of the receivers in view there is nothing to fit, and no shadows are drawn.
  FieldShadowMap->box = {{5000, 5000, 5000}, {5001, 5001, 5001}};
  D3D_SetViewMatrix({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
  EXPECT_TRUE(failed(FieldShadowMap->Fit()));
  EXPECT_EQ(ActiveEffect, nullptr);
}

}  // namespace
