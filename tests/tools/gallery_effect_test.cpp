// The effect viewer of vantoria-gallery, run as an author runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "base/support/game_folder.h"
#include "formats/effect_writer.h"
#include "formats/json.h"
#include "formats/shader_assembler.h"
#include "platform/gfx/effect/states.h"
#include "platform/image/image_file.h"

namespace {

namespace fs = std::filesystem;

// The shader scales Tint by 1 where uv.y is below 0.5 and by 0.5 elsewhere, so a drawn picture
// shows both the value of Tint and which way up the quad lies. Its alpha is a constant 1, so the
// SrcAlpha factor leaves the colour unscaled.
constexpr std::string_view tinted_effect = R"(
float4 Tint : DIFFUSE < string UIName = "Tint"; > = {1, 0.5, 0.25, 1};

// The tint over the top half, half of it below.
float4 Shade(float2 uv : TEXCOORD0) : COLOR0 { return float4(Tint.rgb * (uv.y < 0.5 ? 1 : 0.5), 1); }

technique Tinted < int Order = 2; > {
  pass P0 { ZEnable = FALSE; AlphaBlendEnable = TRUE; SrcBlend = SrcAlpha; PixelShader = compile ps_2_0 Shade(); }
}
)";

// What one run of the program left behind; status is its exit code, or -1 if it did not exit by
// itself, as when a signal ended it.
struct Outcome {
  int status;
  std::string output;  ///< Standard output, with standard error after it when asked.
};

// Gives each test a folder of its own with tinted.fx already in it. The folder is a member, so it
// is ready before the constructor's body writes there.
class GalleryEffect : public testing::Test {
 protected:
  GalleryEffect() { write("tinted.fx", tinted_effect); }

  // Binary mode matters because compiled effects pass through here too. The stream is a temporary,
  // so the file is flushed and closed before the path is returned and a run can read it.
  fs::path write(const std::string& name, std::string_view text) const {
    const fs::path path = folder.root() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The shell splits the arguments into words, so options and their values come as one string
  // separated by spaces.
  Outcome gallery(const std::string& arguments, bool with_errors = false) const {
    // The pipe carries standard output alone, so errors have to be joined to it or dropped here;
    // dropping them by default keeps the listing parseable as JSON.
    const std::string command =
        std::string(GALLERY) + " effect " + arguments + (with_errors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> chunk;
    while (const size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), read);
    // pclose waits for the program to end, so the pipe is drained first; a program with much to
    // say would otherwise block on a full pipe.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::move(output)};
  }

  // Only builds the path, so it serves as well for pictures yet to be written and for files that
  // are meant to be missing.
  std::string at(const std::string& name) const { return (folder.root() / name).string(); }

  GameFolder folder;
};

TEST_F(GalleryEffect, ListsTechniquesWithTheirStatesAndParametersWithTheirValues) {
  const Outcome run = gallery(at("tinted.fx") + " --list");
  ASSERT_EQ(run.status, 0);
  const formats::Json listing = formats::parse_json(run.output);

  const formats::Json& technique = listing.at("techniques").at(0);
  EXPECT_EQ(technique.at("name"), "Tinted");
  // Comparing parsed JSON checks the type as well: Order has to be the number 2 and not the text.
  EXPECT_EQ(technique.at("annotations"), formats::Json::parse(R"({"Order": 2})"));
  const formats::Json& states = technique.at("passes").at(0).at("states");
  // States are listed as the numbers they apply, so FALSE reads 0 and TRUE reads 1.
  EXPECT_EQ(states.at("ZEnable"), 0);
  EXPECT_EQ(states.at("AlphaBlendEnable"), 1);
  EXPECT_EQ(states.at("SrcBlend"), 5);  // D3DBLEND_SRCALPHA

  const formats::Json& tint = listing.at("parameters").at(0);
  EXPECT_EQ(tint.at("name"), "Tint");
  EXPECT_EQ(tint.at("type"), "float");
  EXPECT_EQ(tint.at("class"), "vector");
  EXPECT_EQ(tint.at("rows"), 1);
  EXPECT_EQ(tint.at("columns"), 4);
  // No elements means that the parameter is not an array; an array such as Shades in the next test
  // has a count.
  EXPECT_EQ(tint.at("elements"), 0);
  EXPECT_EQ(tint.at("semantic"), "DIFFUSE");
  EXPECT_EQ(tint.at("annotations"), formats::Json::parse(R"({"UIName": "Tint"})"));
  // All four numbers have exact binary forms, so they can be compared without a tolerance.
  EXPECT_EQ(tint.at("value"), formats::Json::parse("[1, 0.5, 0.25, 1]"));
}

/// A compiled effect whose states are worked out from `Level`, 0.5: its listing gives each the value that the pass
/// would apply, an integer taken as the runtime takes it.
TEST_F(GalleryEffect, ListsAStateGivenByAnExpressionByItsValue) {
  using namespace gfx::effect;
  using Kind = formats::PreshaderSource::Kind;
  constexpr unsigned multiply = 0x2050;
  formats::CompiledEffect effect;
  // Values are stored as 32-bit words, hence the bit cast of 0.5. The order counts: the pixel
  // shader state below picks from parameter 1, which is Shades, and both elements of Shades refer
  // to shader 0.
  effect.parameters = {{.name = "Level",
                        .type = ParameterType::Float,
                        .rows = 1,
                        .columns = 1,
                        .value = {std::bit_cast<uint32_t>(0.5f)}},
                       {.name = "Shades",
                        .type = ParameterType::PixelShader,
                        .parameter_class = ParameterClass::Object,
                        .elements = 2,
                        .value = {0, 0},
                        .objects = {Parameter::ShaderObject{0}, Parameter::ShaderObject{0}}}};
  effect.shaders = {formats::assemble_shader("ps_2_0\nmov oC0, c0\n")};
  // Takes the class and operation from the table of states, so that the effect carries the numbers
  // a compiled file would. The name must be in that table, as the result is dereferenced straight
  // away.
  const auto state = [](const char* name, decltype(StateAssignment::value) value) {
    const StateInfo* info = state_named(name);
    return StateAssignment{.state_class = info->state_class, .operation = info->operation, .value = std::move(value)};
  };
  effect.techniques = {{.name = "T",
                        .passes = {{.name = "P",
                                    .states = {state("AlphaRef", StateExpression{.type = ParameterType::Float}),
                                               state("SrcBlend", StateExpression{.type = ParameterType::Int}),
                                               state("PixelShader", ShaderChoice{.parameter = 1})}}}}};
  // Builds a small program that multiplies input 0, Level, by literal 0 and puts the product in
  // output 0.
  const auto level_times = [&](double factor) {
    return formats::assemble_preshader(
        {.inputs = {{.name = "Level", .parameter_class = ParameterClass::Scalar, .columns = 1}},
         .literals = {factor},
         .code = {
             {.opcode = multiply, .inputs = {{Kind::Input, 0}, {Kind::Literal, 0}}, .output = {Kind::Output, 0}}}});
  };
  // One program for each state above, in the same order. With Level at 0.5 they give 127.5,
  // 5000000000 and -1.25.
  effect.expressions = {level_times(255), level_times(1e10), level_times(-2.5)};
  write("level.fxo", platform::as_text(formats::write_compiled_effect(effect)));
  const Outcome run = gallery(at("level.fxo") + " --list");
  ASSERT_EQ(run.status, 0);
  // The parsed document is a temporary that ends with this statement, so the states are copied out
  // of it and not held by reference.
  const auto states = formats::Json::parse(run.output).at("techniques").at(0).at("passes").at(0).at("states");
  // Its expression is of type Float, so the fraction stays.
  EXPECT_EQ(states.at("AlphaRef"), 127.5);
  EXPECT_EQ(states.at("SrcBlend"), 2147483647);         // the nearest end of the integers
  EXPECT_EQ(states.at("PixelShader"), "<Shades[-1]>");  // -1.25 towards zero, and no element
}

TEST_F(GalleryEffect, DrawsAQuadOverTheWholeTargetWithTheValuesSet) {
  const Outcome run = gallery(at("tinted.fx") + " --set Tint=0,1,0.5,1 --size 8x4 --out " + at("tinted.png"));
  ASSERT_EQ(run.status, 0);
  std::ifstream in(folder.root() / "tinted.png", std::ios::binary);
  const platform::Bytes file{std::istreambuf_iterator<char>(in), {}};
  const auto picture = platform::decode_image(file);
  // Stops here if decoding failed, since the next line dereferences the result.
  ASSERT_TRUE(picture);
  const platform::Image& image = picture->image;
  ASSERT_EQ(image.size(), (math::Size{8, 4}));
  // Compares the four 8-bit channels one by one and allows a difference of 1, because 0.5 of 255
  // is 127.5 and may round either way. The casts to int keep the subtraction from wrapping below
  // zero.
  const auto near = [](uint32_t seen, uint32_t expected) {
    for (int shift = 0; shift < 32; shift += 8) {
      if (std::abs(int(seen >> shift & 0xFF) - int(expected >> shift & 0xFF)) > 1) return false;
    }
    return true;
  };
  // The first and last columns of the first and last rows are the corners, which a quad that falls
  // short of the target would leave undrawn. Tint is 0, 1, 0.5 here, so green is FF above and 80
  // below, blue 80 and 40.
  for (const int x : {0, 7}) {
    EXPECT_PRED2(near, image.at(x, 0), 0xFF00FF80u) << x;  // the top half has TEXCOORD0's v below one half
    EXPECT_PRED2(near, image.at(x, 3), 0xFF008040u) << x;
  }
}

TEST_F(GalleryEffect, AnswersOneForAFaultOfTheEffectAndTwoForAFaultOfTheCommandLine) {
  write("broken.fx",
        "float4 Shade() : COLOR0 { return nothing; }\n"
        "technique T { pass P0 { PixelShader = compile ps_2_0 Shade(); } }\n");
  // Status 1 goes with an effect that does not compile, cannot be found or lacks the technique or
  // parameter asked for; status 2 with a size without a height, an unknown option or no effect at
  // all.
  const struct {
    std::string arguments;
    int status;
  } cases[] = {{at("broken.fx") + " --list", 1},
               {at("missing.fx") + " --list", 1},
               {at("tinted.fx") + " --technique Round --out " + at("round.png"), 1},
               {at("tinted.fx") + " --set Missing=1 --out " + at("missing.png"), 1},
               {at("tinted.fx") + " --size 8 --list", 2},
               {at("tinted.fx") + " --shade", 2},
               {"--list", 2}};
  for (const auto& c : cases) {
    // The complaints go to standard error, so it is captured too.
    const Outcome run = gallery(c.arguments, true);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    // Exactly one line end means one line of complaint, with no listing and no help text around
    // it.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.arguments << ": " << run.output;
  }
}

}  // namespace
