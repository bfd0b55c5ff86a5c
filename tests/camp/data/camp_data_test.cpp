/*
 * Writes small camp data files into a test folder and checks how they are loaded, refused and
 * read. GameData_EnsureLoaded wants the items, the name grid and the default names. The helpers
 * build valid files, and a test spoils or leaves out the part it is about. The loaded data
 * outlives a test, so the fixture unloads it before and after.
 */
#include "camp/data/camp_data.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>

#include "base/support/game_folder.h"
#include "platform/data/byte_writer.h"
#include "platform/text/sjis.h"

namespace {

using testing::HasSubstr;

struct CampData : testing::Test {
  CampData() { GameData_UnloadCampData(); }
  ~CampData() override { GameData_UnloadCampData(); }

  // Puts a header of 16 bytes before the raw records. Without records the file is still valid.
  void WriteItems(std::initializer_list<velmo::bt_item_t> records) const {
    platform::ByteWriter out;
    out.write_bytes(platform::text_bytes("FLD1")).write<uint32_t>(0).write<uint32_t>(28).write<uint32_t>(0);
    for (const velmo::bt_item_t& record : records) out.write(record);
    folder.write("data\\btItem.dat", out.bytes());
  }

  // A row takes 71 bytes, so the file's size must be a multiple of that.
  void WriteGrid(int rows) const { folder.write("data\\gmInputName.dat", std::string(71 * rows, '\0')); }

  void WriteNames(std::initializer_list<CampDefaultNames> records) const {
    platform::ByteWriter out;
    for (const CampDefaultNames& record : records) out.write(record);
    folder.write("data\\gmDefaultName.dat", out.bytes());
  }

  // Slots that are not named stay zero and so count as empty names.
  static CampDefaultNames Names(int32_t kind, std::initializer_list<std::pair<size_t, const char*>> slots) {
    CampDefaultNames record{kind, {}};
    for (const auto& [slot, name] : slots) sjis::to_field(record.names[slot], name);
    return record;
  }

  GameFolder folder;
};

TEST_F(CampData, LoadsTheThreeFilesInOrderAndTriesAFailedOneAgain) {
  WriteItems({{7, velmo::item_kind_t::supplies}, {9, velmo::item_kind_t::skill}, {7, velmo::item_kind_t::equipment}});
  // The grid is still missing, so loading fails as a whole, but the items read before it stay and
  // can be looked up.
  EXPECT_FALSE(GameData_EnsureLoaded());
  EXPECT_EQ(GameData_GetItemKind(7), 3);  // the first of two records with one id
  EXPECT_EQ(GameData_GetItemKind(8), 0);
  EXPECT_NE(GameData_FindItem(9), nullptr);

  WriteGrid(3);
  WriteNames({Names(10, {{0, "Mira"}})});
  // Reading this spoiled file again would fail on its size, so the success below shows that the
  // items were kept.
  folder.write("data\\btItem.dat", std::string(5, 'x'));  // already loaded, so not read again
  EXPECT_TRUE(GameData_EnsureLoaded());
  EXPECT_EQ(GameData_NameGrid().size(), 3u);
}

TEST_F(CampData, RefusesFilesOfTheWrongSize) {
  const struct {
    const char* file;
    // The sizes are a header with a part of a record, less than a header, one byte short of a grid
    // row, and one byte more than a record of 4 + 10 * 18 = 184.
    std::string bytes;
  } cases[] = {{"btItem.dat", std::string(16 + 30, '\0')},
               {"btItem.dat", std::string(12, '\0')},
               {"gmInputName.dat", std::string(70, '\0')},
               {"gmDefaultName.dat", std::string(185, '\0')}};
  for (const auto& c : cases) {
    GameData_UnloadCampData();
    // Valid files are written first and one is then replaced, so the error can come from that file
    // alone.
    WriteItems({});
    WriteGrid(1);
    WriteNames({});
    folder.write(std::string("data\\") + c.file, c.bytes);
    EXPECT_FALSE(GameData_EnsureLoaded()) << c.file;
    EXPECT_THAT(folder.log(), HasSubstr(std::string(c.file) + " size error.")) << c.file;
  }
}

TEST_F(CampData, DrawsOnlyFilledDefaultNames) {
  CampDefaultNames full = Names(40, {});
  std::memset(full.names[0].data(), 'a', CampDefaultNames::slot_size);  // no room for a terminator
  WriteItems({});
  WriteGrid(1);
  WriteNames({Names(10, {{2, "Mira"}, {7, "Tobin"}}), Names(20, {}), full});
  // The draw is random, so it is repeated to give the eight empty slots a chance to appear
  // wrongly.
  for (int draw = 0; draw < 20; ++draw) EXPECT_THAT(GameData_RandomDefaultName(10), testing::AnyOf("Mira", "Tobin"));
  // A kind without names and an unknown kind answer different error texts.
  EXPECT_EQ(GameData_RandomDefaultName(20), "エラー２"_sjis);
  EXPECT_EQ(GameData_RandomDefaultName(99), "エラー１"_sjis);

  EXPECT_EQ(GameData_GetDefaultName(10, 7), "Tobin");
  EXPECT_EQ(GameData_GetDefaultName(10, 0), "");
  EXPECT_EQ(GameData_GetDefaultName(99, 0), "エラー３"_sjis);
  // Slots run from 0 to 9, and an index outside them answers an empty name.
  for (int index : {-1, 10, 1000000}) EXPECT_EQ(GameData_GetDefaultName(10, index), "") << index;
  // The name fills its slot of 18 bytes without a terminator, so reading must stop at the slot's
  // end.
  EXPECT_EQ(GameData_GetDefaultName(40, 0), std::string(18, 'a'));
}

}  // namespace
