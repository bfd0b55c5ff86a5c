/*
 * Tests the staff roll in two halves: reading its file of fixed-size lines, and running it as a
 * process under scripted keys and pad. The first builds files byte by byte with Line and checks
 * fields and log messages. The second starts one roll for each row of a table, plays 60 frames and
 * checks whether it still runs and how far it has come.
 */
#include <gmock/gmock.h>

#include "base/process/process_stack.h"
#include "base/support/game_folder.h"
#include "device/support/scripted_input.h"
#include "frontend/staff/staff_roll.h"
#include "platform/data/byte_writer.h"

using testing::HasSubstr;

namespace {

platform::Bytes Line(uint32_t time, StaffLine::Kind kind, std::string_view text) {
  // The fields must keep this order and these widths: 4 + 1 + 4 + 4 + 4 + 160 + 88 = 265 bytes,
  // the line size that the log messages name.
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

  // 300 bytes hold one whole line and 35 bytes of the next; the file is refused altogether instead
  // of giving its first line.
  folder.write("data\\short.dat", platform::ByteView(file.bytes()).first(300));
  EXPECT_FALSE(LoadStaffLines("short"));
  EXPECT_FALSE(LoadStaffLines("missing"));
  EXPECT_THAT(folder.log(), HasSubstr("SSRData load error(size:300 265)"));
  EXPECT_THAT(folder.log(), HasSubstr("SSRData load error(size:0 265)"));
}

TEST(StaffRoll, OnlyARollThatMaySkipIsSkippedOrHurriedByKeysOrPad) {
  ScriptedInput player;
  // Stands in for the game's main loop: each frame updates the top process, within the call scope
  // of that process.
  player.frame = [](double step) {
    if (CProcess* top = GetTopProcess()) {
      const CProcess::CallScope scope(*top);
      top->Update(step);
    }
  };
  const auto running = [] { return FindProcessByName(staff_roll_process_name) != nullptr; };
  const struct {
    bool skippable;
    uint32_t pad, held_pad;
    const char *key, *held_key;
    bool ends;
    double time;
  } cases[] = {{true, gamepad_button::b, 0, nullptr, nullptr, true, 0},
               {false, gamepad_button::b, 0, "Escape", nullptr, false, 1},
               {true, 0, gamepad_button::x, nullptr, nullptr, false, 4},
               {true, 0, 0, nullptr, "Ctrl", false, 4},
               {false, 0, gamepad_button::x, nullptr, "Ctrl", false, 1}};
  for (const auto& c : cases) {
    // The end lies far beyond what even a hurried roll reaches here, so a roll that has gone was
    // skipped.
    std::vector<StaffLine> lines{{.time = 60000, .kind = StaffLine::Kind::End}};
    StartProcess<CStaffProcess>(false, c.skippable, std::move(lines));
    if (c.pad) player.tap_pad(c.pad);
    if (c.key) player.tap(c.key);
    player.gamepad().buttons = c.held_pad;
    if (c.held_key) player.down(c.held_key);
    // A tap counts as two frames, so that each case lasts 60 in all: one second at normal speed,
    // and 4 on the roll's clock when hurried.
    player.run(60 - (c.pad ? 2 : 0) - (c.key ? 2 : 0));
    // Held buttons and keys are let go before the checks, so that they cannot carry over into the
    // next case.
    player.gamepad().buttons = 0;
    if (c.held_key) player.up(c.held_key);
    EXPECT_EQ(running(), !c.ends) << c.skippable << " " << c.pad << " " << (c.key ? c.key : "");
    if (running()) {
      // The cast relies on the name belonging to a CStaffProcess.
      const auto* roll = static_cast<const CStaffProcess*>(FindProcessByName(staff_roll_process_name));
      EXPECT_NEAR(roll->Time(), c.time, 0.05) << c.held_pad << " " << (c.held_key ? c.held_key : "");
    }
    ReleaseAllProcesses();
  }
}

}  // namespace
