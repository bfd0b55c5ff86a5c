/*
 * Checks how one packed command is read. `Pack` turns JSON text into a document, `stage_command_t`
 * wraps one array of it, and arguments are then asked for by index, with a default for what does
 * not fit. The second test hands such commands to `read_cells` and compares both the cells it
 * returns and the lines it logs.
 */
#include "battle/stage/stage_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/support/game_folder.h"
#include "battle/grid/test_grid.h"
#include "formats/packed_writer.h"
#include "vlib/packed/document.h"

namespace velmo::battle {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

deserialize_acp::document_t Pack(std::string_view json) {
  return deserialize_acp::document_t(formats::pack_json(json));
}

TEST(StageCommand, ArgumentsThatCannotBeReadTakeTheirDefaults) {
  // Index 0 is the opcode 7, so 2.9 is argument 1 and -4 is argument 6.
  const auto document = Pack(R"([[7, 2.9, [], "x", {}, true, -4]])");
  const stage_command_t command(document.root()[0]);
  EXPECT_EQ(command.integer(1, 3), 2);  // Truncated.
  EXPECT_EQ(command.integer(2, 3), 3);  // An array.
  EXPECT_EQ(command.integer(3, 3), 3);  // Strings are no numbers.
  EXPECT_EQ(command.integer(4, 3), 3);  // An object.
  EXPECT_TRUE(command.boolean(5, false));
  EXPECT_EQ(command.integer(6, 0), -4);
  EXPECT_EQ(command.integer(7, 9), 9);  // Beyond the end.
  EXPECT_EQ(command.text(3), "x");
  EXPECT_EQ(command.text(1), "");
  EXPECT_EQ(command.selector(3).name, "x");
  EXPECT_EQ(command.selector(6).id, -4);
  // A cell takes two arguments. The second would be number 7, beyond the end, so y stays unset.
  EXPECT_EQ(command.cell(6), (grid::grid_i{-4, grid::grid_i::unset}));
}

TEST(StageCommand, CellListsLogWhatLiesOutside) {
  const GameFolder folder;
  LayOpenGrid(6, 4);
  const struct {
    const char* json;
    int32_t extent;
    std::vector<grid::grid_i> cells;
    const char* logged;
  } cases[] = {
      {"[26, 5]", 0, {}, ""},
      {"[26, -1, 0, 2, 2]", 0, {{2, 2}}, "battle/btMain(1240): error: out of range. (-1,0)"},
      {"[6, 1, 2, 3, 5, 0, 1, 1]", 1, {{5, 0}, {1, 1}}, "battle/btMain(1241): warning: out of range. (6,1)"},
      {"[26, 0, []]", 0, {}, "error: out of range. (0,-2147483648)"},
  };
  // In the third case the cell (5,0) with extent 1 reaches column 6 of a grid whose last column is
  // 5. That is only a warning, and the cell is kept.
  for (const auto& c : cases) {
    const auto document = Pack(std::string("[") + c.json + "]");
    const stage_command_t command(document.root()[0]);
    // The cells start behind the opcode, or at index 4 in the command with an extent, where three
    // other arguments come first.
    const size_t first = c.extent == 0 ? 1 : 4;
    EXPECT_EQ(read_cells(command, first, c.extent), c.cells) << c.json;
    if (*c.logged) {
      EXPECT_THAT(folder.log(), HasSubstr(c.logged)) << c.json;
    }
  }
  // The log gathers the lines of all cases, so this covers the whole table.
  EXPECT_THAT(folder.log(), Not(HasSubstr("(5,0)")));
}

}  // namespace
}  // namespace velmo::battle
