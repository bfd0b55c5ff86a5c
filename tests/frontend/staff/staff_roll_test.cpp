#include <gmock/gmock.h>

#include "base/support/game_folder.h"
#include "frontend/staff/staff_roll.h"
#include "platform/data/byte_writer.h"

using testing::HasSubstr;

namespace {

platform::Bytes Line(uint32_t time, StaffLine::Kind kind, std::string_view text) {
  platform::ByteWriter line;
  line.write(time).write(static_cast<uint8_t>(kind)).write(uint32_t{0xFF102030}).write(int32_t{-40});
  line.write(int32_t{24}).write_text_field(text, 160).write_text_field("lantern", 88);
  return line.take();
}

TEST(StaffRoll, ReadsWholeLinesAndRefusesAnythingElse) {
  GameFolder folder;
  platform::ByteWriter file;
  file.write_bytes(Line(1500, StaffLine::Kind::Heading, "Story")).write_bytes(Line(30000, StaffLine::Kind::End, ""));
  folder.write("data\\roll.dat", file.bytes());
  const auto lines = LoadStaffLines("roll");
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 2u);
  EXPECT_EQ((*lines)[0].time, 1500u);
  EXPECT_EQ((*lines)[0].kind, StaffLine::Kind::Heading);
  EXPECT_EQ((*lines)[0].colour, 0xFF102030);
  EXPECT_EQ((*lines)[0].x, -40);
  EXPECT_EQ((*lines)[0].size, 24);
  EXPECT_EQ((*lines)[0].text, "Story");
  EXPECT_EQ((*lines)[0].picture, "lantern");
  EXPECT_EQ((*lines)[1].kind, StaffLine::Kind::End);

  folder.write("data\\short.dat", platform::ByteView(file.bytes()).first(300));
  EXPECT_FALSE(LoadStaffLines("short"));
  EXPECT_FALSE(LoadStaffLines("missing"));
  EXPECT_THAT(folder.log(), HasSubstr("SSRData load error(size:300 265)"));
  EXPECT_THAT(folder.log(), HasSubstr("SSRData load error(size:0 265)"));
}

}  // namespace
