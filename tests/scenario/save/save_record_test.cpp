/*
 * Fixes the save file's layout byte by byte and checks what is still accepted from a damaged one.
 * Below that it covers the table of slots, the choice of the next automatic slot, and the blob of
 * choices stored behind the game data. Most cases build their bytes by hand, so a change in the
 * format shows up here even if writing and reading still agree with each other.
 */
#include "scenario/save/save_record.h"

#include <gmock/gmock.h>

#include "base/compress/blob.h"
#include "base/support/game_folder.h"
#include "platform/data/byte_writer.h"
#include "platform/files/file_system.h"
#include "scenario/choice/progress.h"
#include "scenario/save/auto_slots.h"
#include "scenario/save/slot_table.h"
#include "script/state/system_flags.h"

using platform::Bytes;
using testing::ElementsAre;

namespace {

/// A header whose texts fill their fields, and then the bytes given.
Bytes Stream(uint32_t version, const Bytes& rest) {
  // Two numbers of 4 bytes and 200 of text make the 208 bytes of a header.
  platform::ByteWriter writer;
  writer.write(uint32_t{208}).write(version).write_bytes(Bytes(200, 'x')).write_bytes(rest);
  return writer.take();
}

// The first number is the length of the whole: 208 for the header, 4 + 3 for the game data with
// its count, and 4 + 1 for the choices, which makes 220. The stream is compressed as one blob.
// File names count from 1, so slot 0 is save001.
TEST(SaveRecord, LiesInTheFileAsDocumented) {
  const GameFolder folder;
  const SaveRecord record{{.reserved = 7, .title = "T", .script_file = "F", .label = "L"}, {1, 2, 3}, {4}};
  ASSERT_TRUE(WriteSaveFile(SaveSlotPath(0), record));
  EXPECT_THAT(SaveSlotPath(0), testing::EndsWith("save\\save001.dat"));

  Bytes expected(208);
  expected[0] = 220, expected[4] = 5, expected[8] = 7, expected[80] = 'T', expected[144] = 'F', expected[176] = 'L';
  expected.insert(expected.end(), {3, 0, 0, 0, 1, 2, 3, 1, 0, 0, 0, 4});
  EXPECT_EQ(UncompressBlob(*platform::read_file(SaveSlotPath(0))), expected);
}

// Game data that is cut short or claims more than there is makes the record unreadable. Choices
// that do so merely count as none, as they do in a stream of version 1, where the same bytes are
// not read as choices.
TEST(SaveRecord, NeedsItsGameDataButNotItsChoices) {
  const struct {
    Bytes stream;
    std::optional<Bytes> choices;
  } cases[] = {
      {Stream(5, {1, 0, 0, 0, 9, 1, 0, 0, 0, 8}), Bytes{8}},
      {Stream(1, {1, 0, 0, 0, 9, 1, 0, 0, 0, 8}), Bytes{}},
      {Stream(5, {1, 0, 0, 0, 9, 2, 0, 0, 0, 8}), Bytes{}},
      {Stream(5, {1, 0, 0, 0, 9, 0xFF, 0xFF, 0xFF, 0xFF, 8}), Bytes{}},
      {Stream(5, {1, 0, 0, 0, 9, 1}), Bytes{}},
      {Stream(5, {2, 0, 0, 0, 9}), std::nullopt},
      {Stream(5, {0xFF, 0xFF, 0xFF, 0xFF, 9}), std::nullopt},
      {Stream(5, {0, 0, 0}), std::nullopt},
      {Bytes(100, 1), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto record = ParseSaveStream(c.stream);
    ASSERT_EQ(record ? std::optional(record->choices) : std::nullopt, c.choices) << &c - cases;
    if (!record) continue;
    EXPECT_EQ(record->game_data, Bytes{9});
    // The field has 64 bytes, all of them filled; the last is given up for the terminator.
    EXPECT_EQ(record->header.Title().size(), 63);
  }
}

// Slot 2 unpacks well, but to 100 bytes, fewer than a header; slot 3 does not unpack.
TEST(SlotTable, ListsOnlyWholeHeadersOfReleaseBuilds) {
  const GameFolder folder;
  WriteSaveFile(SaveSlotPath(0), {{.build_kind = "release", .title = "good"}, {}, {}});
  WriteSaveFile(SaveSlotPath(1), {{.build_kind = "debug"}, {}, {}});
  folder.write(SaveSlotPath(2), *CompressBlob(default_compression, Bytes(100, 1)));
  folder.write(SaveSlotPath(3), "no blob at all");
  for (int slot = 0; slot < slot_count; ++slot) EXPECT_EQ(IsSlotUsed(slot), slot == 0) << slot;
  EXPECT_EQ(SaveSlotTable()[0].header.Title(), "good");
}

// After the newest in the last slot, 109, the next is 100 again. Of neighbours with the same time
// the last counts: "1220000000" gives 103, and in "9911111199" the run goes round the end from 108
// to 101, so 102 is next.
TEST(AutoSlots, TheNextIsTheOneAfterTheNewest) {
  const GameFolder folder;
  const struct {
    std::string_view times;  // Of the slots from 100 on; 0 is unused.
    int next;
  } cases[] = {{"0000000000", 100}, {"1230000000", 103}, {"8912345677", 102}, {"0123456789", 100},
               {"1220000000", 103}, {"9911111199", 102}, {"0909190000", 104}};
  for (const auto& c : cases) {
    for (int slot = first_auto_slot; const char time : c.times) {
      // The digit's character code serves as the time, which keeps the order of the digits.
      SaveSlotTable()[slot++] = {.time = static_cast<platform::FileTime>(time), .used = time != '0'};
    }
    // Forgets what earlier cases left behind, so that the table alone decides.
    AutoSaves = {};
    EXPECT_EQ(NextAutoSaveSlot(), c.next) << c.times;
  }
}

TEST(ChoiceBlob, HoldsThePagesOnlyWhenTheyMayBeReplayed) {
  const auto build = [] {
    Bytes blob;
    BuildChoiceRecordBlob(blob);
    return blob;
  };
  // Stored as a leading 1, the 4 pages, a count of 2, and then two numbers for each choice, with
  // -1 as four bytes of 255.
  SinceSavePoint = {.pages = 4, .choices = {{1, 5}, {-1, -1}}, .replay_allowed = true};
  EXPECT_EQ(build(), (Bytes{1, 0, 0, 0, 4, 0, 0,   0,   2,   0,   0,   0,   1,   0,
                            0, 0, 5, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255}));
  SystemFlags.manual_snapshots = true;
  EXPECT_EQ(build()[4], 0);
  // Manual snapshots are off again here, so it is the forbidden replay alone that leaves the pages
  // out.
  SystemFlags.manual_snapshots = SinceSavePoint.replay_allowed = false;
  EXPECT_EQ(build()[4], 0);
}

// The count claims far more pairs than follow: one whole pair is taken and the two bytes after it
// are dropped. In the second blob the page count itself is cut short, and the 4 from before must
// not survive.
TEST(ChoiceBlob, IsReadOnlyAsFarAsItReaches) {
  ReadChoiceRecordBlob(Bytes{1, 0, 0, 0, 4, 0, 0, 0, 255, 255, 255, 255, 1, 0, 0, 0, 5, 0, 0, 0, 2, 0});
  EXPECT_EQ(SinceSavePoint.pages, 4);
  EXPECT_THAT(SinceSavePoint.choices, ElementsAre(RecordedChoice{1, 5}));
  ReadChoiceRecordBlob(Bytes{1, 0, 0, 0, 4});
  EXPECT_EQ(SinceSavePoint.pages, 0);
}

}  // namespace
