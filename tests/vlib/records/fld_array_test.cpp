/*
 * Checks how record files are validated, loaded and shared. check_header returns the part of the
 * file that holds whole records and logs what it finds wrong; load takes a bare name, reads the
 * file from the data folder and is told whether to expect a header. GameFolder supplies the files
 * and collects the log.
 */
#include "vlib/records/fld_array.h"

#include <gmock/gmock.h>

#include "base/support/game_folder.h"
#include "formats/record_writer.h"
#include "platform/data/byte_writer.h"

namespace velmo {
namespace {

platform::Bytes file_of(std::string_view magic, std::initializer_list<uint32_t> words) {
  platform::ByteWriter out;
  out.write_bytes(platform::text_bytes(magic));
  for (const uint32_t word : words) out.write(word);
  return out.take();
}

TEST(RecordFile, ChecksTheHeader) {
  const std::string count_warning = "vlib\\vdlFLD(118): warning: element count. read count:2 recorded count:";
  // The first size, 20, covers the magic, the size itself and three words, whose 12 bytes hold one
  // record of 8. A recorded count of 5 is cut to the 2 records present, one of 1 is obeyed, and
  // 0xFFFFFFFF gives none.
  const struct {
    platform::Bytes file;
    size_t count;
    std::string log;
  } cases[] = {
      {file_of("FLD0", {20, 1, 2, 3}), 1, ""},
      {file_of("FLD1", {32, 8, 2, 1, 2, 3, 4}), 2, ""},
      {file_of("FLD1", {20, 4, 0, 1}), 0, ""},
      {file_of("FLD1", {32, 8, 5, 1, 2, 3, 4}), 2, count_warning + "5 t\r\n"},
      {file_of("FLD1", {32, 8, 1, 1, 2, 3, 4}), 1, count_warning + "1 t\r\n"},
      {file_of("FLD1", {32, 8, 0xFFFFFFFF, 1, 2, 3, 4}), 0, count_warning + "4294967295 t\r\n"},
      {file_of("FLD1", {32, 4, 4, 1, 2, 3, 4}), 0,
       "vlib\\vdlFLD(113): error: element size. request size:8 recorded size:4 t\r\n" + count_warning + "4 t\r\n"},
      {file_of("FLD", {7}), 0, "vlib\\vdlFLD(80): error: unknown file format. t\r\n"},
      {file_of("FLD0", {9}), 0, "vlib\\vdlFLD(85): error: file size. read size:8 wrote size:9 t\r\n"},
      {file_of("FLD1", {12, 8}), 0, "vlib\\vdlFLD(105): error: header size. read size:12 header size:16 t\r\n"},
      {file_of("FLD2", {8}), 0, "vlib\\vdlFLD(126): error: unknown file version. t\r\n"},
  };
  const GameFolder folder;
  for (const auto& c : cases) {
    // The log grows from case to case, so each compares only what it added.
    const size_t logged = folder.log().size();
    EXPECT_EQ(fld_array_t::check_header(c.file, "t", 8).size(), c.count * 8) << &c - cases;
    EXPECT_EQ(folder.log().substr(logged), c.log);
  }
}

TEST(RecordFile, LoadsWithAndWithoutAHeader) {
  const GameFolder folder;
  folder.write("data\\table.dat", formats::record_file(file_of("", {7, 9}), 4));
  folder.write("data\\raw.dat", file_of("", {7, 9, 11}));
  const auto table = fld_array_t::load("table", true, 4);
  EXPECT_EQ(table.records<uint32_t>().size(), 2);
  EXPECT_EQ(table.records<uint32_t>().back(), 9);
  // Twelve bytes hold one whole record of 8; the other 4 are left out.
  EXPECT_EQ(fld_array_t::load("raw", false, 8).bytes().size(), 8);
  EXPECT_TRUE(fld_array_t::load("missing", true, 4).bytes().empty());
}

TEST(RecordFile, RecordsOutliveTheirTable) {
  const GameFolder folder;
  folder.write("data\\table.dat", formats::record_file(file_of("", {7, 9}), 4));
  // The table is a temporary that dies at the end of this statement, so the records must keep
  // their bytes alive themselves.
  const auto records = fld_array_t::load("table", true, 4).records<uint32_t>();
  EXPECT_THAT(records, testing::ElementsAre(7, 9));
}

}  // namespace
}  // namespace velmo
