#include "platform/gfx/effect/hlsl/shader_compiler.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/gfx/effect/hlsl/source_effect.h"

namespace gfx::effect::hlsl {
namespace {

using namespace std::chrono_literals;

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

TEST(ChildProcess, AChildThatFailsToAnswerIsEndedAndTheNextRequestHasAnother) {
  const struct {
    const char* request;
    const char* failure;
  } cases[] = {
      {"hang", "did not answer within 0.2 s"},
      {"crash", "crashed (SIGSEGV)"},
      {"abort", "crashed (SIGABRT)"},
      {"throw", "stopped with status 1"},
      {"flood", "answered more than 64 bytes"},
  };
  ChildProcess child([](std::string_view request) {
    if (request == "hang") std::this_thread::sleep_for(1h);
    if (request == "crash") std::raise(SIGSEGV);
    if (request == "abort") std::abort();
    if (request == "throw") throw std::runtime_error("no");
    if (request == "flood") return std::string(65, 'x');
    return std::string(request) + "!";
  });
  for (const auto& c : cases) {
    const ChildOutput failed = child.ask(c.request, 200ms, 64);
    EXPECT_EQ(failed.failure, c.failure) << c.request;
    EXPECT_EQ(failed.bytes, "") << c.request;
    const ChildOutput answered = child.ask("ping", 5s, 64);
    EXPECT_EQ(answered.failure, "") << c.request;
    EXPECT_EQ(answered.bytes, "ping!") << c.request;
  }
}

}  // namespace
}  // namespace gfx::effect::hlsl
