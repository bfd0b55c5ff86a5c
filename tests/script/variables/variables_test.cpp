/*
 * Checks how variables are stored, how they are written to and read from a block of bytes, and
 * what a load changes besides them: sound, permissions and the music flag. The same two-variable
 * block serves as expected output, as input and as the basis for damaged copies.
 */
#include <gmock/gmock.h>

#include <bit>

#include "device/support/listener.h"
#include "script/state/scene_state.h"
#include "script/state/system_flags.h"
#include "script/variables/variable_block.h"

using namespace std::literals;
using platform::as_text;
using platform::text_bytes;

namespace {

constexpr auto two_variables = "SCR \1\0\0\0\x20\0\0\0a\0\1\0\0\0\0\0\0\0b\0\2\0\0\0\0\0\0\0"sv;

TEST(Variables, AreBitsWithoutAType) {
  SetVar("n", -1);
  SetVarF("f", 1.5);
  // The integer -1 fills just the low 32 bits of the 64-bit value. The other way round, the low
  // half of the double 1.5 is zero, so it reads as 0.
  EXPECT_EQ(std::bit_cast<uint64_t>(GetVarF("n")), 0xFFFFFFFF);
  EXPECT_EQ(GetVar("f"), 0);
  EXPECT_EQ(GetVar("N"), 0);
  EXPECT_FALSE(HasVar("N"));
  EXPECT_FALSE(HasGlobalVar("n"));
}

TEST(VariableBlock, IsAppendedInTheOrderOfTheNames) {
  SetVar("b", 2);
  SetVar("a", 1);
  platform::ByteWriter writer;
  Script::GetData(writer.write_bytes(text_bytes("x")));
  // The x that was in the writer beforehand is cut off again; the block must follow it and not
  // replace it.
  EXPECT_EQ(as_text(writer.bytes()).substr(1), two_variables);
}

TEST(VariableBlock, KeepsTheFirstOfTwoEqualNames) {
  std::string block(two_variables);
  // Offset 22 is the name b, so the block now holds a twice, first with 1 and then with 2.
  block[22] = 'a';
  VariableStore store;
  ASSERT_TRUE(Script::SetData(text_bytes(block), store));
  EXPECT_EQ(store, (VariableStore{{"a", 1}}));
}

TEST(VariableBlock, ADamagedOneFailsTheLoadAndLeavesNoVariables) {
  const GameFolder folder;
  const struct {
    size_t offset;
    char byte;
  } damages[] = {{0, 'X'}, {8, 33}, {8, 31}, {8, 23}, {8, 11}, {11, '\xFF'}};
  for (const auto& damage : damages) {
    std::string block(two_variables);
    block[damage.offset] = damage.byte;
    // Shows that a failed load also clears what was there before, and does not just refuse the new
    // variables.
    SetVar("old", 1);
    EXPECT_FALSE(LoadScriptData(text_bytes(block))) << damage.offset << ' ' << int{damage.byte};
    EXPECT_TRUE(LocalVariables().empty());
  }
  EXPECT_THAT(folder.log(), testing::HasSubstr("script:LoadScriptData: error. Script::SetData"));
}

TEST(VariableBlock, LoadingSoundsAndGivesThePermissionsBack) {
  Listener ear;
  ear.write("sound\\se001.wav", Level(10000, 1));
  // Each of the four flags starts out opposite to what is expected after the load.
  SystemFlags = {.load_allowed = false, .save_allowed = false, .title_allowed = false, .posting_allowed = true};
  const std::string data = fmt::sprintf("%srest", two_variables);

  // What follows the block is handed back for the next reader.
  EXPECT_EQ(as_text(LoadScriptData(text_bytes(data)).value()), "rest");
  EXPECT_EQ(LocalVariables(), (VariableStore{{"a", 1}, {"b", 2}}));
  EXPECT_GT(ear.level(), 0);
  EXPECT_TRUE(SystemFlags.load_allowed && SystemFlags.save_allowed && SystemFlags.title_allowed);
  EXPECT_FALSE(SystemFlags.posting_allowed);
  EXPECT_TRUE(MusicRestartForced);
}

}  // namespace
