/*
 * Keeps two records in the save folder: the pages already read, one bit each, and the answers
 * given to each choice. The tests call the recording functions, compare the files byte for byte,
 * and reset the records in memory to make them read from disk again, as a later run would.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "base/support/game_folder.h"
#include "scenario/record/choice_record.h"
#include "scenario/record/read_text.h"
#include "script/state/system_flags.h"

using namespace std::string_literals;

namespace {

struct ReadingRecords : testing::Test {
  // Each test finds the records of its own folder, whichever ran before it.
  ReadingRecords() {
    // The folder is a member and therefore exists before this body runs, so what is loaded after
    // the resets comes from it.
    ResetReadTextRecord();
    ResetChoiceRecord();
  }

  static std::string File(int number) { return GetResourcePath(ResourceKey::Save, number); }
  GameFolder folder;
};

// Page 9 is bit 1 of the second byte, so two bytes are stored, 0 and 2. The script is known by its
// bare name, without folder, extension or case, which is why "other\GATE" finds page 9 read. An
// unread page stops skipping unless MsgSkipUnseen is set; page 8 shares the byte with page 9 and
// is still unread.
TEST_F(ReadingRecords, APageIsUnreadOnlyOnceEver) {
  SystemFlags.skip_request = true;
  EXPECT_TRUE(MarkTextRead("script\\Gate.scb", 9));
  EXPECT_FALSE(SystemFlags.skip_request);
  EXPECT_TRUE(SaveReadTextIfNew());
  EXPECT_EQ(folder.read(File(900)), "\1\0\0\0Gate\0\2\0\0\0\0\2"s);

  ResetReadTextRecord();
  SystemFlags.skip_request = true;
  EXPECT_FALSE(MarkTextRead("other\\GATE", 9));
  EXPECT_FALSE(SaveReadTextIfNew());
  MsgSkipUnseen = 1;
  EXPECT_TRUE(MarkTextRead("gate", 8));
  EXPECT_TRUE(SystemFlags.skip_request);
}

// The stored 7 is not added twice. An answer to choice 2 extends the list to three, with an empty
// one for choice 1. The new file holds 7 and 5 for choice 0, none for choice 1, and -1 for choice
// 2.
TEST_F(ReadingRecords, AnswersAreAddedToThoseOfEarlierRuns) {
  folder.write(File(901), "\1\0\0\0a\0\1\0\0\0\1\0\0\0\7\0\0\0"s);
  for (const auto& [choice, key] : {std::pair{0, 7}, {2, -1}, {0, 5}})
    EXPECT_TRUE(RecordChoiceKey("A.scb", choice, key));
  EXPECT_EQ(folder.read(File(901)), "\1\0\0\0a\0\3\0\0\0\2\0\0\0\7\0\0\0\5\0\0\0\0\0\0\0\1\0\0\0\xFF\xFF\xFF\xFF"s);
}

TEST_F(ReadingRecords, RefusesAbsurdNumbersAndDamagedFiles) {
  for (const int32_t number : {-1, INT32_MAX}) {
    EXPECT_FALSE(MarkTextRead("a", number));
    EXPECT_FALSE(RecordChoiceKey("a", number, 0));
  }
  // A count far beyond the file, a name without an end, and a length that exceeds the one byte
  // that follows. The damaged file is refused and left as it was, not replaced by a new record.
  for (const std::string& damaged : {"\xFF\xFF\xFF\xFF"s, "\1\0\0\0name"s, "\1\0\0\0a\0\xFF\xFF\xFF\x7F\1"s}) {
    folder.write(File(900), damaged);
    folder.write(File(901), damaged);
    EXPECT_FALSE(MarkTextRead("a", 0));
    EXPECT_FALSE(RecordChoiceKey("a", 0, 0));
    EXPECT_EQ(folder.read(File(901)), damaged);
  }
}

TEST_F(ReadingRecords, AFailedWriteIsReportedEveryTime) {
  ASSERT_TRUE(RecordChoiceKey("a", 0, 0));
  std::filesystem::remove_all(folder.user());
  std::ofstream(folder.user()) << "a file where the folder should be";
  EXPECT_FALSE(RecordChoiceKey("a", 0, 1));
  // The same answer again: after the failed write it must not pass for one already recorded, or
  // the loss would be reported only once.
  EXPECT_FALSE(RecordChoiceKey("a", 0, 1));
}

}  // namespace
