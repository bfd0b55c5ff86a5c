/*
 * Saves, copies, swaps and deletes slots on a real folder and checks that a save file, its
 * thumbnail and the slot table stay in step. Faults are put into the file operations one step at a
 * time, to show that a change is either complete or has left the old state. A save point comes
 * before each save: it fills the current save and takes the snapshot, and saving writes what was
 * captured then. The later tests cover the thumbnail's file format, its picture and its text.
 */
#include <gmock/gmock.h>

#include <functional>

#include "base/files/file_access.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "device/support/graphics_test.h"
#include "platform/files/file_system.h"
#include "platform/files/game_path.h"
#include "platform/image/argb.h"
#include "platform/image/image_file.h"
#include "scenario/save/saving.h"
#include "scenario/save/slot_editing.h"
#include "scenario/save/slot_table.h"
#include "scenario/save/snapshot.h"
#include "scenario/save/thumbnail.h"
#include "scenario/support/file_faults.h"

using testing::HasSubstr;

namespace {

constexpr uint32_t red = 0xFFFF0000;

class Slots : public GraphicsTest {
 protected:
  /// A red screen with the name as its text, and a save point of that title.
  static void ReachSavePoint(std::string_view name) {
    // The text and the cleared screen have to be in place before the snapshot is taken, since
    // later changes to the screen do not reach the thumbnail.
    CurrentSave = {{.build_kind = "release", .script_file = "tale"}, {1, 2, 3}, {}};
    sjis::to_field(CurrentSave.header.title, name);
    D3D_Device()->clear({.color = red});
    AddSnapshotText(name);
    TakeSnapshotNow();
  }

  static bool Save(int slot) { return SaveGameData(SaveCommandOf(slot), false, true) == SaveResult::Done; }

  static void Fill(int slot, std::string_view name) {
    ReachSavePoint(name);
    ASSERT_TRUE(Save(slot));
  }

  /// The title in the file and the text of the thumbnail, with "-" for what is missing. The table must agree.
  static std::string Contents(int slot) {
    // "aa" means that the save and the thumbnail both come from "a", "a-" that the thumbnail is
    // missing, and "--" an empty slot.
    const auto record = FindFile(SaveSlotPath(slot)) ? ReadSaveFile(SaveSlotPath(slot)) : std::nullopt;
    const std::string title(record ? record->header.Title() : "-");
    EXPECT_EQ(IsSlotUsed(slot) ? SaveSlotTable()[slot].header.Title() : "-", title);
    const auto thumbnail = LoadThumbnail(slot);
    return title + (thumbnail ? thumbnail->text : "-");
  }

  static std::string FirstThree() { return Contents(0) + " " + Contents(1) + " " + Contents(2); }

  static std::string InSaveFolder(std::string_view name) {
    return std::string(platform::folder_of(SaveSlotPath(0))).append(name);
  }

  /// Tries `change` on the slots "aa bb --" with a fault at each of its steps in turn, and hands `check` its answer.
  static void WithEveryFault(Fault fault, const std::function<bool()>& change, const std::function<void(bool)>& check) {
    int failures = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(fault) << " at step " << step);
      // Each round starts afresh from the same three slots, so that a failure in one step cannot
      // carry over into the next.
      for (const auto& file : ListFiles(InSaveFolder("*"))) platform::delete_file(InSaveFolder(file.name));
      SaveSlotTable() = {};
      Fill(0, "a");
      Fill(1, "b");
      ReachSavePoint("c");

      // The faults last only as long as this object: it is made after the slots are filled and
      // gone before the check, which therefore reads the files undisturbed.
      std::optional<FileFaults> faults(std::in_place, fault, step);
      const bool changed = change();
      const bool reached = faults->reached();
      faults.reset();
      check(changed);
      failures += !changed;
      // The change needed fewer steps than this, so the round ran without a fault and there are no
      // more steps to try.
      if (!reached) break;
    }
    // Guards against faults that never hit anything, with which the checks would prove nothing.
    EXPECT_GT(failures, 0);
  }
};

// The results are patterns: "c[c-]" allows the new save with its thumbnail or without one, but not
// with the thumbnail of "b". A change that reports failure must leave "aa bb --".
TEST_F(Slots, AreWhollyOldOrWhollyNewWhicheverStepFails) {
  const struct {
    std::function<bool()> change;
    std::string result;  // A new save may have to do without its thumbnail, but never has another's.
  } cases[] = {
      {[] { return Save(1); }, "aa c[c-] --"},
      {[] { return CopySaveSlot(1, 0); }, "aa a[a-] --"},
      {[] { return CopySaveSlot(2, 0); }, "aa bb a[a-]"},
      {[] { return SwapSaveSlots(0, 1); }, "b[b-] a[a-] --"},
      {[] { return SwapSaveSlots(0, 2); }, "-- bb a[a-]"},
  };
  for (const auto& c : cases) {
    for (const Fault fault : {Fault::Once, Fault::DiskFull}) {
      WithEveryFault(fault, c.change, [&](bool changed) {
        // Only the first case, the new save, begins with "aa c".
        if (fault == Fault::Once && !changed && c.result.starts_with("aa c")) {
          EXPECT_THAT(folder.log(), HasSubstr("saveload:SaveGameData: error. Normal game data save error."));
        }
        EXPECT_THAT(FirstThree(), testing::MatchesRegex(changed ? c.result : "aa bb --")) << c.result;
        // On a full disk the clean-up has to work as well: three slots with two files each make
        // six, and no working file save111 may remain.
        if (fault == Fault::DiskFull) {
          EXPECT_THAT(ListFiles(InSaveFolder("*")).size(), testing::Le(6));
          EXPECT_FALSE(FindFile(InSaveFolder("save111*")));
        }
      });
    }
    // The last round ran without a fault. A lone "-" would be found before the first "--": "aa c-
    // --" gives 4 and 6, whereas "aa cc --" gives 6 twice.
    EXPECT_EQ(FirstThree().find('-'), FirstThree().find("--")) << "without a fault no thumbnail is lost";
  }
}

TEST_F(Slots, ASwapThatCannotBeUndoneKeepsItsBackups) {
  int kept = 0;
  WithEveryFault(
      Fault::DiskGone, [] { return SwapSaveSlots(0, 1); },
      [&](bool) {
        // Only rounds in which both slots show the same first letter are of interest: the swap
        // stopped halfway and could not be rolled back, so one of the two saves is left only in
        // its backup.
        if (Contents(0)[0] != Contents(1)[0]) return;
        ++kept;
        EXPECT_EQ(ReadSaveFile(InSaveFolder("save111.b.body.bak"))->header.Title(), "a");
        // The second attempt needs the backup's name for itself, so the older backup is moved to a
        // name ending in .1 first.
        EXPECT_TRUE(SwapSaveSlots(0, 1));
        const auto set_aside = ReadSaveFile(InSaveFolder("save111.b.body.bak.1"));
        EXPECT_TRUE(set_aside && set_aside->header.Title() == "a") << "trying again must not destroy the last copy";
      });
  EXPECT_GT(kept, 0);
  EXPECT_THAT(folder.log(), HasSubstr("cannot be restored from"));
}

// The first argument is the slot written to, the second the one read. Slot 100 may be copied from
// but not written, swapped or deleted. An empty source, a number out of range and a swap of two
// empty slots are refused too, while a slot copied onto or swapped with itself counts as done.
TEST_F(Slots, OnlyThePlayersOwnCanBeChanged) {
  Fill(0, "a");
  Fill(100, "z");
  EXPECT_FALSE(CopySaveSlot(100, 0) || CopySaveSlot(0, 1) || CopySaveSlot(0, 110) || CopySaveSlot(-1, 0));
  EXPECT_FALSE(SwapSaveSlots(0, 100) || SwapSaveSlots(1, 2) || DeleteSaveSlot(100));
  EXPECT_TRUE(CopySaveSlot(0, 0) && SwapSaveSlots(0, 0) && CopySaveSlot(1, 100) && CopySaveSlot(2, 0));
  EXPECT_TRUE(DeleteSaveSlot(0));
  EXPECT_EQ(FirstThree(), "-- z- aa");

  // The table still lists slot 100, but its file is gone. The copy has to notice this before it
  // harms slot 2.
  platform::delete_file(SaveSlotPath(100));
  EXPECT_FALSE(CopySaveSlot(2, 100));
  EXPECT_EQ(Contents(2), "aa");
}

TEST_F(Slots, NothingIsSavedBeforeTheFirstSavePoint) {
  Fill(0, "a");
  // An empty current save is what the program has before a save point; saving it must not
  // overwrite the slot.
  CurrentSave = {};
  EXPECT_FALSE(Save(0));
  EXPECT_EQ(Contents(0), "aa");
}

TEST_F(Slots, AThumbnailIsAnOrdinaryBmpWithARecordBeforeItsPixels) {
  Fill(4, "a");
  const std::string file = folder.read(SaveSlotPath(4, ".bmp"));
  // The record of 132 bytes sits between the headers and the pixels, so the pixels begin at 186,
  // the \xBA in the header. Programs that follow that offset skip the record. The total, 110778,
  // is the \xBA\xB0\1 after "BM".
  EXPECT_EQ(file.size(), 54 + 132 + 256 * 144 * 3);
  EXPECT_EQ(file.substr(0, 14), std::string("BM\xBA\xB0\1\0\0\0\0\0\xBA\0\0\0", 14));
  // After the mark come the record's own length, 132, then a 2, the slot number 4, a zero and the
  // text.
  EXPECT_EQ(file.substr(54, 22), std::string("HWSS\x84\0\0\0\2\0\0\0\4\0\0\0\0\0\0\0a\0", 22));
  EXPECT_EQ(platform::decode_image(platform::text_bytes(file))->image, platform::Image({256, 144}, red));
  EXPECT_EQ(LoadThumbnail(4)->texture->Texture()->read(), platform::Image({256, 144}, red));

  ReachSavePoint("a");
  // Turns the screen blue after the save point; the thumbnail still has to be red.
  D3D_Device()->clear({.color = 0xFF0000FF});
  ASSERT_TRUE(Save(4));
  EXPECT_EQ(LoadThumbnail(4)->texture->Texture()->read(), platform::Image({256, 144}, red)) << "as at the save point";

  // With AdvNude set, the picture is reduced to 32 by 18. The text of 200 letters is cut to 106 in
  // the same save.
  AdvNude = 1;
  Fill(4, std::string(200, 'x'));
  const auto small = LoadThumbnail(4);
  EXPECT_TRUE(small->reduced && small->area == (math::Rect{0, 0, 32, 18}) && small->text.size() == 106);
  AdvNude = 0;
  Fill(4, "a");
  EXPECT_EQ(LoadThumbnail(4)->area.width(), 256);
}

TEST_F(Slots, AThumbnailIsTakenOnANewDeviceAsOnTheOneBefore) {
  Fill(0, "a");
  // Whatever the first save kept on the old device cannot be used on the new one, so the second
  // has to make its own.
  D3DApplication::Destroy();
  ASSERT_TRUE(D3DApplication::Create(&graphics.display()) && succeeded(D3DApp->SetDevice(0, DeviceType::Hardware)));
  Fill(1, "b");
  const auto thumbnail = LoadThumbnail(1);
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->texture->Texture()->read(), platform::Image({256, 144}, red));
}

/// A window taller than the virtual screen, which shows it between two bars.
class LetterboxedSlots : public GraphicsTest {
 protected:
  LetterboxedSlots() : GraphicsTest({1280, 800}) {}
};

// The virtual screen fills 1280 by 720 of the window, with bars of 40 above and below. The
// expected picture is made by the same device with the same filter and 16-bit format, so the two
// can be compared bit by bit.
TEST_F(LetterboxedSlots, AThumbnailIsTheVirtualScreenShrunkWithALinearFilter) {
  gfx::Device& device = *D3D_Device();
  gfx::Texture& screen = *device.back_buffer();
  platform::Image noise(screen.size());
  // A fixed seed gives the same noise in each run. In noise, a shift by one pixel or another
  // filter changes the result, which a plain colour would hide.
  uint32_t state = 1;
  for (uint32_t& pixel : noise.pixels()) pixel = (state = state * 1664525 + 1013904223) | argb::alpha_mask;
  screen.write(noise, {});
  CurrentSave = {{.build_kind = "release", .script_file = "tale"}, {1, 2, 3}, {}};
  TakeSnapshotNow();
  ASSERT_EQ(SaveGameData(SaveCommandOf(0), false, true), SaveResult::Done);

  const auto shrunk =
      gfx::Texture::create({.size = {256, 144}, .format = gfx::Format::X1R5G5B5, .render_target = true});
  ASSERT_EQ(device.copy(screen, {0, 40, 1280, 760}, *shrunk, shrunk->bounds(), gfx::Filter::Linear),
            platform::Result::Ok);
  EXPECT_EQ(LoadThumbnail(0)->texture->Texture()->read(), shrunk->read()) << "the bars left out, each bit the same";
}

TEST_F(Slots, ADamagedOrMisplacedThumbnailCountsAsNone) {
  Fill(0, "a");
  const std::string path = SaveSlotPath(0, ".bmp"), sound = folder.read(path);
  // The record names its slot, so a whole thumbnail under another slot's name is refused.
  folder.write(SaveSlotPath(1, ".bmp"), sound);
  EXPECT_FALSE(LoadThumbnail(1));

  // The changes hit the size of the second header, the bits per pixel and the first letter of the
  // text; the cuts fall within the record and within the headers.
  const auto with = [&](size_t position, char byte) { return std::string(sound).replace(position, 1, 1, byte); };
  for (const std::string& file :
       {with(17, '\xFF'), with(28, 8), with(74, 'b'), sound.substr(0, 100), sound.substr(0, 20)}) {
    folder.write(path, file);
    EXPECT_FALSE(LoadThumbnail(0));
  }
}

// Ruby goes and its base stays, even if the brace is not closed; a brace without a slash goes with
// what it holds. The second bytes of ボーマ are the codes of brackets and braces, and must not be
// taken for them.
TEST(ThumbnailText, LosesItsMarkUp) {
  const std::pair<std::string, std::string> cases[] = {
      {"a{b/c}d[FF0000]e\r\nf", "abde f"}, {"a{b}c", "ac"}, {"a{b/c", "ab"}, {"{a/b}{c", "ac"}, {"a[FF", "a"},
      {"ボーマ"_sjis, "ボーマ"_sjis},
  };
  for (const auto& [text, clean] : cases) EXPECT_EQ(CleanThumbnailText(text), clean);
}

// A break becomes one space between Latin words, however many breaks or spaces meet there. At
// either end, or next to a Japanese character, it leaves nothing.
TEST(ThumbnailText, KeepsLatinWordsApartWhereALineBroke) {
  const std::pair<std::string, std::string> cases[] = {
      {"by the gate.\nThe lanterns", "by the gate. The lanterns"},
      {"gate.\r\n\r\nThe", "gate. The"},
      {"gate. \nThe", "gate. The"},
      {"\nglow\n", "glow"},
      {"門の前で\n灯りが"_sjis, "門の前で灯りが"_sjis},
      {"Kohaku\n「はい」"_sjis, "Kohaku「はい」"_sjis},
      {"表\nA"_sjis, "表A"_sjis},  // The second byte of 表 is a backslash.
  };
  for (const auto& [text, clean] : cases) EXPECT_EQ(CleanThumbnailText(text), clean) << text;
}

}  // namespace
