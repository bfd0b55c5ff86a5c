/*
 * Plays short scripted stories in a real game and checks that a save brings back the same page,
 * variables, sounds and choices. Most tests write a story, play it up to a page with simulated
 * keys, save through a menu command and load again; the backlog then tells which page the game
 * resumed at. A load replays the script from its last save point up to the saved page, so answers
 * given on the way have to be replayed too. Other tests alter the quick save, write the result to
 * a numbered slot and load that, which requires a quick save made beforehand.
 */
#include <algorithm>
#include <functional>
#include <random>

#include "app/support/tale_test.h"
#include "app/window/main_menu.h"
#include "base/compress/blob.h"
#include "base/screen/frame_control.h"
#include "device/sound/direct_sound.h"
#include "device/support/pictures.h"
#include "menu/tree/menu_tree.h"
#include "platform/files/file_system.h"
#include "platform/image/image_file.h"
#include "scenario/buttons/button_set.h"
#include "scenario/choice/choice_window.h"
#include "scenario/choice/progress.h"
#include "scenario/reset/reset_scenario.h"
#include "scenario/save/auto_slots.h"
#include "scenario/save/loading.h"
#include "scenario/save/slot_table.h"
#include "scenario/save/thumbnail.h"
#include "scenario/support/file_faults.h"
#include "scenario/voice/scene_sounds.h"
#include "script/variables/variables.h"

using command_id::quick_load;
using command_id::quick_save;
using platform::Answer;
using platform::Bytes;
using testing::HasSubstr;

namespace {

// The save point stands before the coin is added, so a replay has to start from the 5 coins of the
// title and add one, giving 6. A load that kept the live variables would give 7. The right branch
// starts music, a looping sound, a new scene and a figure, so that a load has each of these to
// restore.
constexpr std::string_view fork_in_the_road = R"(
  function labels.top() narrate "title" SetVar("Coins", 5) jump "road" end
  labels.restart = labels.top
  function labels.road()
    save_point("*Road", false)
    SetVar("Coins", GetVar "Coins" + 1)
    scenery("gate", nil, 0.2)
    narrate "fork"
    _playvoice "question" _text "Which way?"
    if choose("left", "right") == 1 then
      wait(1)
      narrate "left"
    else
      _playmusic(1, 1, 80)
      _playsound("se001", "loop", 50, 1)
      scenery("pond", "sweep", 0.2)
      enter("s_mira01", "left")
      narrate "right"
    end
    narrate "on"
    narrate "end"
  end)";

class Saves : public TaleTest {
 protected:
  /// Answers the choice, and waits for the first page of that branch.
  void TakeTheRoad(std::string_view keys) {
    // Two confirmations pass "title" and "fork" and open the question; the keys then move the
    // cursor before Return takes the answer. The long wait at the end covers the wait(1) of the
    // left branch and the sweep of the right one.
    Play("wait 30");
    Confirm(2);
    Play(keys);
    Play("key Return\nwait 90");
  }

  void Click(WindowButton button) {
    const math::Rect area = GetButtonRect(button);
    // Clicks the middle of the button: edges at 100 and 140 give 120. The pointer then goes to the
    // corner so that it does not rest on the button in later pictures.
    Play(fmt::sprintf("click %d %d\nwait 30\nmove 0 0", (area.left + area.right) / 2, (area.top + area.bottom) / 2));
  }

  // Calls the loader directly, without the menu command, so that a test can check the SaveResult.
  static SaveResult Load(int slot) { return LoadGameData(LoadCommandOf(slot), false); }

  // Starts from the quick save each time, so changes to a numbered slot do not add up. The quick
  // save must exist, since the result of reading it is dereferenced unchecked.
  void ChangeSave(int slot, const std::function<void(SaveRecord&)>& change) {
    SaveRecord record = *ReadSaveFile(SaveSlotPath(quick_slot));
    change(record);
    WriteSaveFile(SaveSlotPath(slot), record);
  }

  // The host's own list, which grows through the whole test; clear it before counting boxes.
  std::vector<platform::MessageBox>& boxes = game.host().asked;
};

TEST_F(Saves, AnotherRunResumesAtTheSamePage) {
  WriteTale(fork_in_the_road);
  const std::string screen = GetResourcePath(ResourceKey::User, "screen.png");
  // The other process leaves its save and its last picture in the shared folder, so whatever this
  // process shows after loading can only come from the files.
  ASSERT_TRUE(RunInAnotherProcess([&] {
    TakeTheRoad("key Down");
    Click(WindowButton::QuickSave);
    folder.write(screen, *encode_image(game.picture(), platform::ImageFileFormat::Png, platform::ImageChannels::Rgb));
  }));

  Play("wait 30");
  Click(WindowButton::QuickLoad);
  EXPECT_EQ(Backlog(), "right|");
  EXPECT_EQ(GetVar("Coins"), 6);
  EXPECT_EQ(GetVar("MusicNo"), 1);
  EXPECT_TRUE(SceneSounds.size() == 1 && SceneSounds[0].sound->IsPlaying());
  // Leaves out the right and bottom edges, where the page mark would make the two pictures differ.
  constexpr math::Rect without_page_mark{0, 0, 800, 500};
  EXPECT_TRUE(SamePicture(game.picture().cropped(without_page_mark),
                          platform::decode_image(*platform::read_file(screen))->image.cropped(without_page_mark)));
  EXPECT_EQ(LoadThumbnail(quick_slot)->text, "right");

  // The looping sound has to stop first, or it could pass for the music in the recording.
  StopSceneSounds();
  Play("wait 120");
  audio::CapturingOutput& output = game.host().audio_output();
  output.record();
  Play("wait 30");
  EXPECT_GT(std::ranges::max(output.frames(), {}, &audio::Frame::left).left, 500) << "the music is heard";

  Confirm();
  Command(quick_save);
  Command(quick_load);
  EXPECT_EQ(Backlog(), "on|");
}

TEST_F(Saves, AnAnswerGivenAfterTheSavedPageIsNotHeldAgainstTheNextOne) {
  WriteTale(fork_in_the_road);
  Play("wait 30");
  // The third confirmation answers the question, but wait(1) still holds back the next page, so
  // the saved page is "fork". The answer must not be kept with it: after the load the question is
  // asked again and the other branch can be chosen.
  Confirm(3);
  Command(quick_save);
  Command(quick_load);
  Play("wait 30");
  EXPECT_EQ(Backlog(), "fork|");

  Confirm();
  Play("key Down\nkey Return\nwait 90");
  Command(quick_save);
  Command(quick_load);
  ASSERT_EQ(Backlog(), "right|");
  EXPECT_THAT(GetMessageWindow().Backlog()[0].voices, testing::IsEmpty()) << "the question's voice went with it";
}

TEST_F(Saves, LinksAreReplayedAsTheyWereChosenOrCancelled) {
  WriteTale(R"(function labels.ask()
      _setlink("west", 4, "VOICE", "", "", "", "") _setlink("east", 9, "VOICE", "", "", "", "")
      _startlink(true, "") idle()
      narrate "code #1"
    end
    function labels.top()
      save_point("", false)
      _sprite("voice", "west", 0.25, 0.5, "", false) _sprite("voice", "east", 0.75, 0.5, "", false)
      call "ask" call "ask"
      narrate "on"
    end)");
  Play("wait 30\nmove 1000 300\nkey Right");
  // Takes the link under the pointer, "east" with its number 9, which the page shows as "code 9".
  // Escape at the second question gives -1. The second save therefore has to replay both results
  // in order, 9 and then -1.
  Confirm();
  Command(quick_save);
  Command(quick_load);
  EXPECT_EQ(Backlog(), "code 9|");

  Play("wait 30");
  Confirm();
  Play("key Escape\nwait 30");
  Command(quick_save);
  Command(quick_load);
  EXPECT_EQ(Backlog(), "code -1|");
  Play("wait 30\nwheel 1\nwait 5");
  EXPECT_TRUE(IsBacklogOpen()) << "no link is left to keep it shut";
}

TEST_F(Saves, AGameThatHasEndedCannotBeSavedOverAGoodOne) {
  WriteTale(fork_in_the_road);
  TakeTheRoad("");
  Command(quick_save);
  // Slot 1 is spoiled on purpose: loading it fails and ends the running game, which is the second
  // of the two endings.
  ChangeSave(1, [](SaveRecord& record) { record.game_data[0] = 0; });
  const std::function<void()> endings[] = {RestartScenario, [] { Load(1); }};
  for (const auto& end_the_game : endings) {
    end_the_game();
    Play("wait 2");
    // The title page comes before the first save point, so this save must leave the existing file
    // alone. Loading it also gives the next ending a running game to end.
    Command(quick_save);
    Command(quick_load);
    EXPECT_EQ(Backlog(), "left|");
  }
}

TEST_F(Saves, ADamagedFileIsRefusedAndTheGameGoesOn) {
  WriteTale(fork_in_the_road);
  TakeTheRoad("");
  Command(quick_save);
  Confirm();
  const std::string file = folder.read(SaveSlotPath(quick_slot));
  const Bytes stream = *UncompressBlob(platform::text_bytes(file));
  // Three kinds of damage: a last byte cut off, four bytes overwritten at offset 12, and an intact
  // blob that unpacks to just the first 220 bytes of the record.
  folder.write(SaveSlotPath(1), file.substr(0, file.size() - 1));
  folder.write(SaveSlotPath(2), std::string(file).replace(12, 4, "\xFF\xFF\xFF\xFF"));
  folder.write(SaveSlotPath(3), *CompressBlob(default_compression, std::span(stream).first(220)));
  int slot = 4;
  // Script names with path parts or a drive. "./start" still leads to the existing script, so the
  // name itself must be the ground for refusing it.
  for (const char* name : {"..\\script\\start", "./start", "G:start", ".."}) {
    ChangeSave(slot++, [&](SaveRecord& record) { sjis::to_field(record.header.script_file, name); });
  }

  boxes.clear();
  // The four names filled slots 4 to 7 and left slot at 8, which was not written. The loop thus
  // tries seven damaged files and one empty slot, and expects eight boxes.
  for (int damaged = 1; damaged <= slot; ++damaged) Command(LoadCommandOf(damaged));
  EXPECT_EQ(boxes.size(), slot);
  Confirm();
  EXPECT_EQ(Backlog(), "title|fork|Which way?| left |left|on|end|");
}

TEST_F(Saves, ASaveThatCannotBeResumedLeadsToTheTitle) {
  WriteTale(fork_in_the_road);
  TakeTheRoad("");
  Command(quick_save);
  // These records can be read but not resumed: an unknown label, an unknown script, a cleared
  // first byte of the game data, and a cleared byte at the offset held in byte 8. Unlike a damaged
  // file, they cost the player the running game and lead to the title.
  const std::function<void(SaveRecord&)> changes[] = {
      [](SaveRecord& record) { sjis::to_field(record.header.label, "gone"); },
      [](SaveRecord& record) { sjis::to_field(record.header.script_file, "gone"); },
      [](SaveRecord& record) { record.game_data[0] = 0; },
      [](SaveRecord& record) { record.game_data[record.game_data[8]] = 0; },
  };
  for (const auto& change : changes) {
    ChangeSave(1, change);
    EXPECT_EQ(Load(1), SaveResult::DataFailed);
    Command(LoadCommandOf(1));
    Play("wait 2");
    EXPECT_EQ(Backlog(), "title|");
  }
}

TEST_F(Saves, NoDamageCrashesALoad) {
  WriteTale(fork_in_the_road);
  TakeTheRoad("");
  Command(quick_save);
  const Bytes stream = *UncompressBlob(*platform::read_file(SaveSlotPath(quick_slot)));
  std::minstd_rand random;
  // Flips one bit at a time, from the label onwards, in steps of 1 to 5 bytes. The generator has
  // its default seed, so each run tries the same damage. Packing the stream again keeps the blob
  // valid, so the damage gets as far as the record. The result of each load is ignored; what
  // counts is that the good save still loads afterwards.
  for (size_t position = offsetof(SaveHeader, label); position < stream.size(); position += 1 + random() % 5) {
    Bytes damaged = stream;
    damaged[position] ^= 1 << random() % 8;
    folder.write(SaveSlotPath(1), *CompressBlob(default_compression, damaged));
    Load(1);
  }
  EXPECT_EQ(Load(quick_slot), SaveResult::Done);
  EXPECT_EQ(Backlog(), "left|");
}

TEST_F(Saves, AReplayEndsWhenTheScriptCannotReachThePage) {
  WriteTale(R"(function labels.top() save_point("", false) narrate "1" narrate "2" end
    function labels.ends() _playmusic(1, 1, 80) end
    function labels.fails() _playmusic(1, 1, 80) error "no" end
    function labels.waits() _playmusic(1, 1, 80) choose "a" while true do idle() end end
    function labels.aborts() _playmusic(1, 1, 80) _abort_save_point() idle() error "too far" end)");
  Play("wait 30");
  Confirm();
  Command(quick_save);
  // Page "2" is saved, but none of these labels shows a page, so the replay cannot get there.
  // However it ends, the load counts as done, the volume limit reads 0 and the music that the
  // label started is kept.
  for (const char* label : {"ends", "fails", "waits", "aborts"}) {
    ChangeSave(1, [&](SaveRecord& record) { sjis::to_field(record.header.label, label); });
    EXPECT_EQ(Load(1), SaveResult::Done);
    EXPECT_EQ(DirectSound::GetVolumeLimit(), 0);
    EXPECT_EQ(GetVar("MusicNo"), 1);
  }
  EXPECT_THAT(folder.log(), HasSubstr("Script Loading Error. select(4)"));
  EXPECT_THAT(folder.log(), testing::Not(HasSubstr("too far")));
}

TEST_F(Saves, TheMenuAsksTellsAndListsTheSlots) {
  WriteTale(fork_in_the_road);
  TakeTheRoad("");
  boxes.clear();
  // A quick save under the disguise leaves nothing to load: quick_load is still disabled at the
  // end of the test.
  DisguiseActive = true;
  Command(quick_save);
  DisguiseActive = false;
  Command(SaveCommandOf(11));
  // The first save found slot 11 empty and had nothing to ask. This one asks before overwriting
  // and gets no Ok; the next one gets it from the prepared answer and then fails on the full disk.
  Command(SaveCommandOf(11));
  game.host().answers = {Answer::Ok};
  {
    const FileFaults faults(Fault::DiskFull, 1);
    Command(SaveCommandOf(11));
    Command(quick_save);
  }
  std::string texts;
  for (const platform::MessageBox& box : boxes) texts += box.text + "|";
  // Slot 11 is shown as 012, because the player's numbers begin at 1.
  EXPECT_EQ(texts,
            "ゲームデータを保存しました。|   『Road』を\r\n012『Road』に\r\n上書き保存します。よろしいですか？|"
            "   『Road』を\r\n012『Road』に\r\n上書き保存します。よろしいですか？|"
            "ゲームデータの保存に失敗しました。|ゲームデータの保存に失敗しました。|"_sjis);

  platform::Menu& menu = MainMenu().items[0].submenu;
  UpdateMenuState(menu);
  const platform::MenuItem &used = *menu.find(LoadCommandOf(11)), &empty = *menu.find(LoadCommandOf(0));
  EXPECT_THAT(used.text, testing::MatchesRegex("[0-9/]+ [0-9:]+ Road"));
  // An empty slot can be saved to but not loaded from.
  EXPECT_TRUE(used.enabled && used.is_default && menu.find(SaveCommandOf(0))->enabled);
  EXPECT_EQ(empty.text, "データ無し"_sjis);
  EXPECT_FALSE(empty.enabled || empty.is_default || menu.find(quick_load)->enabled);
}

// Each page is a chapter of its own with an automatic save point, so one confirmation makes one
// automatic save. The red layer is what the thumbnail is checked for.
constexpr std::string_view chapters = R"(
  function labels.top()
    SetVar("Chapter", GetVar "Chapter" + 1)
    SetVar("BonusFlag", GetVar "Chapter")
    jump "chapter"
  end
  function labels.chapter()
    save_point("Chapter " .. GetVar "Chapter", true)
    _layer("", "BG", 255, 255, 0, 0, 0, -1, -1)
    _effect(4, 0, 0, 0, 0, 0, 0, "", 0, 0) _effect(4, 1, 0, 0, 0, 0, 0, "", 0.1, 0) _effect(0, 0, 0, 0, 0, 0, 0, "BG", 0, 0)
    narrate("chapter " .. GetVar "Chapter")
    jump "top"
  end)";

TEST_F(Saves, AutomaticOnesGoRoundAndShareThreeFlags) {
  WriteTale(chapters);
  Play("wait 2");
  EXPECT_TRUE(IsSlotUsed(100) && !LoadThumbnail(100)) << "the picture is still fading in";
  Play("wait 30");
  EXPECT_TRUE(PixelIs(LoadThumbnail(100)->texture->Texture()->read(), {128, 20}, 0xFFFF0000));
  Command(quick_save);
  // Ten confirmations lead from chapter 1 to chapter 11. The automatic slots are 100 to 109, so
  // chapter 10 is in 109 and chapter 11 goes round to 100 again.
  Confirm(10);
  EXPECT_EQ(SaveSlotTable()[100].header.Title(), "Chapter 11");
  EXPECT_EQ(LoadThumbnail(109)->text, "chapter 10");

  Command(LoadCommandOf(100));
  Play("wait 90");
  EXPECT_EQ(SaveSlotTable()[101].header.Title(), "Chapter 2") << "the save point of the loaded save keeps its slot";
  {
    const FileFaults faults(Fault::DiskFull, 1);
    // Chapter 12 would go to slot 101. As the write fails, the slot keeps chapter 2 and 100
    // remains the current one.
    Confirm();
  }
  EXPECT_THAT(folder.log(), HasSubstr("saveload:SaveGameData: error. Auto game data save error."));
  EXPECT_EQ(SaveSlotTable()[101].header.Title(), "Chapter 2");
  EXPECT_EQ(CurrentAutoSaveSlot(), 100);

  Command(quick_load);
  EXPECT_EQ(GetVar("Chapter"), 1);
  // Neither the 1 of the quick save nor the 12 of the running game: the flag is shared between
  // saves and comes from the last one that succeeded, chapter 11.
  EXPECT_EQ(GetVar("BonusFlag"), 11);
}

TEST_F(Saves, ScriptsSaveAndLoad) {
  WriteTale(R"(function pre_save(slot) print("saving " .. slot) end
    function labels.nested() save_point("nested", true) end
    function labels.top()
      _save("First", "resumed", true)
      _save("**ignored", "resumed", false)
      call "nested"
      narrate "1"
      _SaveGameFile(7, -1) _SaveGameFile(110, -1) _LoadGameFile(-2, 0)
      narrate "2"
      _LoadGameData(110, false) _LoadGameData(-1, false)
      SetGlobalVar("WentOn", 1)
      narrate "never"
    end
    function labels.resumed() narrate "resumed" _LoadGameFile(7, 1) narrate "never" end)");
  Play("wait 30");
  boxes.clear();
  Confirm(2);
  EXPECT_THAT(folder.log(), HasSubstr("Save: warning. save nest(2) \"start\""));
  EXPECT_THAT(folder.log(), HasSubstr("saving 7"));
  // Slot 7 resumes at the first _save: neither the title beginning with asterisks nor the save
  // point inside a call replaced it. The nested one took no automatic slot either, so 101 is
  // unused.
  EXPECT_EQ(SaveSlotTable()[7].header.Title(), "First");
  EXPECT_FALSE(IsSlotUsed(101));
  // A load asked for by a script lets it run on to its next page, so the line after the call still
  // takes effect, though "never" is not shown.
  EXPECT_EQ(GetGlobalVar("WentOn"), 1);
  EXPECT_EQ(Backlog(), "resumed|");
  Confirm();
  // The script at "resumed" loads slot 7, which begins at "resumed" again, so the backlog looks
  // the same as before.
  EXPECT_EQ(Backlog(), "resumed|");
  EXPECT_TRUE(boxes.empty());
}

// The replay after a load cannot answer a screen that the script opens, such as the name entry: the player does, and
// then reads on to the question at which the game was saved.
TEST_F(Saves, ALoadStopsItsReplayAtAScreenThatTheScriptOpens) {
  WriteTale(R"(_include '_cast'
    function labels.top()
      save_point("Camp", true)
      narrate "Your name?"
      gmenu.GM_InputName(0x1000000A, 0, "ミラ")
      idle()
      print("Name entered: " .. gmenu.GM_GetInputName())
      narrate "Thank you."
      print("answered " .. choose("Stay", "Go"))
      while true do idle() end
    end)");
  Play("wait 30");
  Confirm();
  // Fills in the name entry; needed once in the first play and again after the load.
  const auto sign = [&] { Play("key Return\nwait 5\nkey Up\nkey Return\nwait 30"); };
  sign();
  Confirm();
  ASSERT_TRUE(IsChoiceWindowOpen());
  Command(quick_save);
  Play("wait 30");
  Command(quick_load);
  Play("wait 60");
  EXPECT_TRUE(FindGameMenu("Input"));
  EXPECT_FALSE(IsChoiceWindowOpen());
  sign();
  Confirm();
  ASSERT_TRUE(IsChoiceWindowOpen());
  // Takes the second answer, to show that the question is a live one after the replay.
  Play("key Down\nkey Return\nwait 10");
  EXPECT_THAT(folder.log(), HasSubstr("answered 2"));
  EXPECT_THAT(folder.log(), testing::Not(HasSubstr("Script Loading Error")));
}

}  // namespace
