#include "platform/gfx/effect/hlsl/shader_compiler.h"

#include <gmock/gmock.h>

#include "platform/gfx/effect/hlsl/source_effect.h"

namespace gfx::effect::hlsl {
namespace {

TEST(ShaderCompiler, ACompilerThatCrashesCostsOnlyItsEffect) {
  // glslang's HLSL front end dies on this selection with an undeclared operand instead of refusing it.
  constexpr std::string_view crashing = R"(float4 m;
float4 a;
float4 Shade() : COLOR0 { return float4(m.x ? a.xyz : undeclared, 1); }
technique T { pass { PixelShader = compile ps_2_0 Shade(); } }
)";
  const auto failed = load_source_effect(crashing, "shader\\crash.fx");
  ASSERT_TRUE(std::holds_alternative<std::string>(failed));
  EXPECT_EQ(std::get<std::string>(failed), "shader\\crash.fx(4): the shader compiler crashed (SIGSEGV)");

  // The process goes on, and so does the next effect's compiler.
  std::string mended(crashing);
  mended.replace(mended.find("undeclared"), 10, "a.zyx");
  const auto loaded = load_source_effect(mended, "shader\\mended.fx");
  ASSERT_TRUE(std::holds_alternative<Description>(loaded)) << std::get<std::string>(loaded);
  EXPECT_EQ(std::get<Description>(loaded).shaders.size(), 1u);
}

}  // namespace
}  // namespace gfx::effect::hlsl
