/*
 * Opens the game's windowed menus over the sample's art and drives them by keys, wheel, mouse and
 * pad. One test follows the focus from a long list into a modal child and back, the other from the
 * pages of a book to a linked list of commands. Both read the focus from ActiveMenuWindow and save
 * pictures of what is drawn.
 */
#include <filesystem>
#include <string>

#include "app/support/shell_test.h"
#include "device/support/pictures.h"
#include "menu/tree/menu_tree.h"
#include "menu/tree/text_menu.h"
#include "menu/window/window_list.h"
#include "platform/files/drives.h"
#include "platform/text/sjis.h"

namespace {

// Opaque colours looked for inside a window's list area: teal in the modal child, parchment in the
// long list.
constexpr uint32_t teal = 0xFF0F353B;
constexpr uint32_t parchment = 0xFFF9EFD4;

/// The sample's menu art, without its scripts.
struct MenusInTheGame : ShellTest {
  MenusInTheGame() {
    // The sample lies in the folder "game" beside the folder that holds the test program. If a
    // file is missing there, copy_file throws and the test fails in this constructor.
    const auto sample = platform::program_file().parent_path().parent_path() / "game";
    for (const char* name : {"bmp/frame0.png", "bmp/frame1.png", "bmp/frame2.png", "bmp/frame3.png", "bmp/frame4.png",
                             "bmp/frame5.png", "bmp/frame6.png", "bmp/balloon.png", "data/mainFrame.dat"}) {
      // copy_file does not make folders, so the target's folder has to exist first.
      std::filesystem::create_directories((folder.program() / name).parent_path());
      std::filesystem::copy_file(sample / name, folder.program() / name);
    }
    Play("wait 1");
  }
};

TEST_F(MenusInTheGame, LongListScrollsExplainsAndOpensAModalChild) {
  CGameMenu* menu = CGameMenu::Create();
  const auto on_event = [](CMenuWindow&, const MenuEvent& event, CGameMenu& self) {
    // The && keeps other events from opening the text menu; for them the handler returns false.
    return event.code == MenuCode::Confirm && OpenTextMenu(&self, 15, 9, "The lantern is lit./灯りがともった。"_sjis);
  };
  CMenuWindow* list = menu->Build({.title = "+Lanterns", .x = 8, .y = 4, .width = 12, .rows = 10}, on_event);
  for (int row = 0; row < 30; ++row) {
    // Rows 1, 5, 9 and so on are sold, which are the lanterns numbered 2, 6 and 10, since the text
    // counts from 1.
    const bool sold = row % 4 == 1;
    list->AddItem({.flags = sold ? item_flag::disabled : 0,
                   .text = "Paper lantern " + std::to_string(row + 1),
                   .color = sold ? 0xFFA0A0A0 : argb::white,
                   .help = "Folded by hand./It burns all night."});
  }
  menu->CreateInfoBox();
  menu->SetInfoText("Paper lantern\n　A small, warm light for the garden path.\n　庭の小道を照らします。"_sjis);
  menu->Focus();

  Play("wait 1\nkey Down\nwheel -4\nwait 1\nkey Down\nwait 35");
  EXPECT_EQ(list->current, 7);
  EXPECT_TRUE(RegionHas(game.picture(), list->ListRect(), parchment));
  SaveShot(game.picture(), "menu-list");

  Play("key Return\nmove 200 140\nwait 2");
  ASSERT_TRUE(menu->child);
  EXPECT_EQ(ActiveMenuWindow, menu->child->ColumnWindow());
  EXPECT_TRUE(RegionHas(game.picture(), ActiveMenuWindow->ListRect(), teal));
  SaveShot(game.picture(), "menu-modal");

  // The right click closes the child, and the focus falls back to the list that opened it.
  Play("rclick 200 140");
  EXPECT_EQ(ActiveMenuWindow, list);
}

TEST_F(MenusInTheGame, RingedMenuTurnsItsPages) {
  CGameMenu* book = CGameMenu::Create();
  // With columns at -3 the menu has the three column windows 0 to 2 filled below, each with a
  // title and a list of its own.
  book->Build({.title = "+", .x = 10, .y = 7, .width = 14, .rows = 5, .columns = -3});
  const char* const pages[] = {"Lanterns", "Herbs", "Moths"};
  for (int page = 0; page < 3; ++page) {
    book->SetWindowItemText(pages[page], page);
    for (const char* place : {" by the gate", " by the pond", " on the hill"}) {
      book->ColumnWindow(page)->AddItem({.text = std::string(pages[page]) + place});
    }
  }
  // The link is what lets Back, pressed in the book, move the focus to the list of commands.
  CGameMenu* commands = LinkGameMenu(*book, *CGameMenu::Create());
  CMenuWindow* list = commands->Build({.x = 28, .y = 7, .width = 6, .rows = 2});
  for (const char* text : {"Read", "Close"}) list->AddItem({.flags = item_flag::centred, .text = text});
  book->Focus();

  Play("wait 1\nkey Right\nkey Down\nwait 2");
  EXPECT_EQ(ActiveMenuWindow, book->ColumnWindow(1));
  SaveShot(game.picture(), "menu-pages");
  Play("pad Back");
  EXPECT_EQ(ActiveMenuWindow, list);
}

}  // namespace
