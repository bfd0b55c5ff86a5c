/*
 * Checks how effects are loaded, found, begun and ended, and what a device reset does to them.
 * TintEffect builds a small compiled effect in memory, and the fixture writes it to a file that
 * Tint loads. At most one effect is active, in ActiveEffect, and several tests watch how that
 * changes when another begins, the device is reset or the effect is destroyed.
 */
#include "device/graphics/resources/effect.h"

#include <gmock/gmock.h>

#include "device/graphics/drawing.h"
#include "device/support/graphics_test.h"
#include "formats/effect_writer.h"
#include "formats/shader_assembler.h"

namespace {

using platform::Result;
using testing::EndsWith;
using testing::HasSubstr;

using namespace gfx::effect;

/// Technique "Fill" paints every pixel with "Tint".
formats::CompiledEffect TintEffect(std::string_view pixel_shader = "ps_2_0\nmov oC0, c0\n") {
  formats::CompiledEffect effect;
  Parameter tint{
      .name = "Tint", .type = ParameterType::Float, .parameter_class = ParameterClass::Vector, .rows = 1, .columns = 4};
  // One row of four columns needs four values.
  tint.value.resize(4);
  effect.parameters = {tint};
  // The shader's constant carries the parameter's name, which is how a value set for Tint reaches
  // the shader.
  effect.shaders = {formats::assemble_shader(pixel_shader, {{.name = "Tint"}})};
  effect.techniques = {
      {.name = "Fill",
       .passes = {{.name = "P0", .states = {{.state_class = StateClass::PixelShader, .value = ShaderReference{0}}}}}}};
  return effect;
}

struct Effects : GraphicsTest {
  Effects() : GraphicsTest({4, 4}) { folder.write("shader\\tint.fxo", formats::write_compiled_effect(TintEffect())); }

  static Ref<D3DEffect> Tint() { return D3DEffect::Create("shader\\tint.fxo"); }
};

TEST_F(Effects, DrawBetweenBeginAndEndEvenAfterAReset) {
  const Ref<D3DEffect> effect = Tint();
  EXPECT_EQ(effect->SetVector("Tint", {0, 1, 0, 1}), Result::Ok);
  EXPECT_EQ(effect->SetTechnique("Fill"), Result::Ok);
  // A refused technique leaves the earlier choice in force, and the drawing below relies on Fill.
  EXPECT_EQ(effect->SetTechnique("Other"), Result::InvalidCall);
  LoseAndResetDevice();
  ClearScreen();

  effect->Begin();
  // The technique has a single pass, so 0 is the only valid index.
  EXPECT_EQ(effect->BeginPass(1), Result::InvalidCall);
  EXPECT_EQ(effect->BeginPass(0), Result::Ok);
  // The fill asks for white but comes out green, from the Tint that was set before the reset.
  D3D_ColorFill({}, argb::white);
  // End also closes the pass that is still open, so the next fill is really white. The bounds of
  // what is not green are then exactly that fill.
  effect->End();
  D3D_ColorFillRect(math::Rect{0, 0, 2, 4}, argb::white);
  EXPECT_EQ(DrawnBounds(CaptureScreen(), 0xFF00FF00), (math::Rect{0, 0, 2, 4}));
}

/// The states that a pass saved do not outlive the device's reset: the effect ends before it.
TEST_F(Effects, OneBegunWhenTheDeviceIsResetIsEnded) {
  const Ref<D3DEffect> effect = Tint();
  effect->SetTechnique("Fill");
  effect->Begin();
  effect->BeginPass(0);
  EXPECT_TRUE(D3D_State().shaders);
  LoseAndResetDevice();
  EXPECT_EQ(ActiveEffect, nullptr);
  EXPECT_FALSE(D3D_State().shaders);
  // Ending an effect that the reset has already ended must do no harm.
  effect->End();
}

TEST_F(Effects, AreFoundByTheirWholePath) {
  const Ref<D3DEffect> effect = Tint();
  // Letter case does not matter, but the folder is part of the name.
  EXPECT_EQ(D3DEffect::Find("SHADER\\Tint.FXO"), effect);
  EXPECT_FALSE(D3DEffect::Find("tint.fxo"));
}

TEST_F(Effects, OneLeftActiveIsEndedAndNamedInTheLog) {
  Ref<D3DEffect> first = Tint(), second = Tint();
  second->SetName("");
  first->Begin();
  // Beginning the second ends the first and logs its name.
  second->Begin();
  // The first is no longer active, so its End must leave the second alone.
  first->End();
  EXPECT_EQ(ActiveEffect, second.get());
  // Drops the last reference while the effect is active; the destructor ends it and logs that it
  // has no name.
  second = nullptr;
  EXPECT_EQ(ActiveEffect, nullptr);
  EXPECT_THAT(folder.log(), EndsWith("D3DEffect::Begin: tint.fxo\r\nD3DEffect::destructor: (no name)\r\n"));
}

TEST_F(Effects, FileThatCannotBeLoadedLeavesNothing) {
  folder.write("bad.fx", "technique T {\n  pass P { PixelShader = compile ps_2_0 Missing(); }\n}");
  EXPECT_EQ(D3DEffect::Create("none.fx").result, Result::OutOfMemory);
  EXPECT_EQ(D3DEffect::Create("bad.fx").result, Result::Fail);
  EXPECT_EQ(D3DEffectList.Size(), 0);
  EXPECT_THAT(folder.log(), HasSubstr("bad.fx(2): there is no function Missing\r\nD3DEffect::Load: E_FAIL \"bad.fx\""));
}

/// A shader that does not translate is the compiler's one line in the log, then the failure of the load.
TEST_F(Effects, AShaderThatDoesNotTranslateIsLoggedOnOneLine) {
  platform::Bytes file = formats::write_compiled_effect(TintEffect());
  // These bytes are the ps_2_0 version token 0xFFFF0200, lowest byte first.
  const auto version = std::ranges::search(file, std::array<uint8_t, 4>{0x00, 0x02, 0xFF, 0xFF});
  // The search gives an empty range if nothing is found, and writing to its third byte would then
  // be out of bounds.
  ASSERT_FALSE(version.empty());
  version[2] = 0x77;  // No shader model has this version token.
  folder.write("shader\\odd.fxo", file);
  EXPECT_EQ(D3DEffect::Create("shader\\odd.fxo").result, Result::Fail);
  EXPECT_THAT(folder.log(), HasSubstr("shader\\odd.fxo: shader 0 does not translate: "));
  EXPECT_THAT(folder.log(), HasSubstr("D3DEffect::Load: E_FAIL \"shader\\odd.fxo\""));
  EXPECT_EQ(D3DEffectList.Size(), 0);
}

}  // namespace
