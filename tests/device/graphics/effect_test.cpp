#include "device/graphics/resources/effect.h"

#include <gmock/gmock.h>

#include "device/graphics/drawing.h"
#include "device/support/graphics_test.h"

namespace {

using platform::Result;
using testing::EndsWith;
using testing::HasSubstr;

constexpr std::string_view tint_effect = R"(effect 1
parameter vector Tint
pixel Tinted
  vec4 pixel_main() { return Tint; }
end
technique Fill
pass fixed Tinted
)";

struct Effects : GraphicsTest {
  Effects() : GraphicsTest({4, 4}) { folder.write("shader\\tint.fx", tint_effect); }

  static Ref<D3DEffect> Tint() { return D3DEffect::Create("shader\\tint.fx"); }
};

TEST_F(Effects, DrawBetweenBeginAndEndEvenAfterAReset) {
  const Ref<D3DEffect> effect = Tint();
  effect->Parameters()->set("Tint", math::Vector4{0, 1, 0, 1});
  EXPECT_EQ(effect->SetTechnique("Fill"), Result::Ok);
  EXPECT_EQ(effect->SetTechnique("Other"), Result::InvalidCall);
  LoseAndResetDevice();
  ClearScreen();

  effect->Begin();
  EXPECT_EQ(effect->BeginPass(1), Result::InvalidCall);
  EXPECT_EQ(effect->BeginPass(0), Result::Ok);
  D3D_ColorFill({}, argb::white);
  effect->End();
  D3D_ColorFillRect(math::Rect{0, 0, 2, 4}, argb::white);
  EXPECT_EQ(DrawnBounds(CaptureScreen(), 0xFF00FF00), (math::Rect{0, 0, 2, 4}));
}

TEST_F(Effects, AreFoundByTheirWholePath) {
  const Ref<D3DEffect> effect = Tint();
  EXPECT_EQ(D3DEffect::Find("SHADER\\Tint.fx"), effect);
  EXPECT_FALSE(D3DEffect::Find("tint.fx"));
}

TEST_F(Effects, OneLeftActiveIsEndedAndNamedInTheLog) {
  Ref<D3DEffect> first = Tint(), second = Tint();
  second->SetName("");
  first->Begin();
  second->Begin();
  first->End();
  EXPECT_EQ(ActiveEffect, second.get());
  second = nullptr;
  EXPECT_EQ(ActiveEffect, nullptr);
  EXPECT_THAT(folder.log(), EndsWith("D3DEffect::Begin: tint.fx\r\nD3DEffect::destructor: (no name)\r\n"));
}

TEST_F(Effects, FileThatCannotBeLoadedLeavesNothing) {
  folder.write("bad.fx", "technique T { pass P {} }");
  EXPECT_EQ(D3DEffect::Create("none.fx").result, Result::OutOfMemory);
  EXPECT_EQ(D3DEffect::Create("bad.fx").result, Result::Fail);
  EXPECT_EQ(D3DEffectList.Size(), 0);
  EXPECT_THAT(folder.log(), HasSubstr("D3DEffect::Load: E_FAIL \"bad.fx\""));
}

}  // namespace
