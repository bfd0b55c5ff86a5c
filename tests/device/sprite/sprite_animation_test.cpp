/*
 * Compiles animation texts into lists of 16-bit words and checks the words, the duration and the
 * number of frames. Mistakes in the notation leave a lone `end`, whereas texts beyond the limits
 * throw.
 */
#include "device/sprite/sprite_animation.h"

#include <gtest/gtest.h>

#include "platform/data/byte_reader.h"

namespace {

using namespace sprite_command;

SpriteAnimation Compiled(std::string_view text, bool float_moves = false) {
  const auto load_sound = [](std::string_view name) {
    // "Step" is the one sound that loads; any other name is left out of the commands.
    return name == "Step" ? std::optional<uint16_t>(7) : std::nullopt;
  };
  return AnimationCompiler(float_moves, load_sound).Compile("name", text);
}

TEST(SpriteAnimation, CompilesItsNotation) {
  const struct {
    const char* text;
    // Fractions are cut off, -3 is stored as 0xFFFD, a letter becomes a label counted from a = 0,
    // and 65537 wraps to 1.
    std::vector<uint16_t> commands;
  } cases[] = {
      {"p1-4", {list, 1, 2, 3, 4, end_of_list, end}},
      {"P5, 2-4-5", {list, 5, 2, 3, 4, 5, end_of_list, end}},
      {"s50.9\r\n,p1,2m10.7, -3", {duration, 50, list, 1, 2, end_of_list, move, 10, 0xFFFD, end}},
      {"p1C2", {list, 1, label, 2, 2, end_of_list, end}},
      {"p(Step)1(missing)", {list, sound, 7, 1, end_of_list, end}},
      {"p65537", {list, 1, end_of_list, end}},
      {"m4\tp1", {move, 4, 0, list, 1, end_of_list, end}},
  };
  for (const auto& c : cases) EXPECT_EQ(Compiled(c.text).commands, c.commands) << c.text;

  // Each float takes two words, the low one first: 1.5 is 0x3FC00000.
  EXPECT_EQ(Compiled("m1.5,0,-2", true).commands, (std::vector<uint16_t>{move, 0, 0x3FC0, 0, 0, 0, 0xC000, end}));

  const SpriteAnimation timed = Compiled("p0 s50p1,2");
  // Frame 0 comes before any `s` and lasts the default 20, and the other two last 50 each.
  EXPECT_EQ(timed.duration, 120u);
  EXPECT_EQ(timed.frameCount, 3);
}

TEST(SpriteAnimation, AMistakeLeavesItEmpty) {
  // A mistake late in the text also discards the commands before it.
  for (const char* text : {"x", "p1n", "p1\n2", "s 50p1", "p1,65284,3", "p65279-65281", "p1\x82\xA0"}) {
    EXPECT_EQ(Compiled(text).commands, std::vector<uint16_t>{end}) << text;
  }
}

TEST(SpriteAnimation, RefusesWhatIsBeyondTheLimits) {
  for (const std::string& text : {std::string("p1(open"), "p(" + std::string(68, 'a') + ")", std::string("p0-40000")}) {
    EXPECT_THROW(Compiled(text), platform::MalformedData) << text;
  }
}

}  // namespace
