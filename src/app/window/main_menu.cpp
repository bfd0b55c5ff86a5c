/*
 * Builds the menu bar of the main window as plain data: each popup function returns a tree of
 * entries with their command numbers, and OnCommand later carries the commands out. The bar is
 * made at the first call of MainMenu and shared from then on. An ampersand marks the key that
 * picks an entry. The text after a tab just names a shortcut: the keys work through the table in
 * accelerators.cpp and, for PrintScreen, through OnKeyUp in main_window.cpp.
 */
#include "app/window/main_menu.h"

#include <fmt/printf.h>

#include "app/startup/log_header.h"
#include "base/screen/window_messages.h"
#include "platform/text/sjis.h"

using platform::Menu;
using platform::MenuItem;
using namespace command_id;

namespace {

constexpr int slots_per_group = 10;

// A default item with neither text nor command stands for the dividing line.
const MenuItem separator;

// The 0 is the command: a popup sends none itself and just holds its items.
MenuItem Popup(const std::string& text, std::vector<MenuItem> items) { return {text, 0, {std::move(items)}}; }

std::string GroupName(int group) {
  // Groups past the save slots hold the automatic saves. They can turn up in the load menu but not
  // in the save menu, which ends at save_slots.
  if (group * slots_per_group >= save_slots) return "&Auto";
  // Group 0 is shown as 1. The tenth would be "10", whose first digit is already the key of the
  // first group, so its 0 is marked instead.
  return group == 9 ? "1&0" : fmt::sprintf("&%d", group + 1);
}

// Slot 23 goes into the third group as entry "23" with the command first_command + 23. The numbers
// must stay consecutive, as the slot is told from the command.
std::vector<MenuItem> SlotGroups(const std::string& heading, uint32_t first_command, int slots) {
  std::vector<MenuItem> groups;
  for (int slot = 0; slot < slots; ++slot) {
    // Slot 0 always opens a group, so groups.back() below has something to return.
    if (slot % slots_per_group == 0) groups.push_back({heading + GroupName(slot / slots_per_group)});
    groups.back().submenu.items.push_back({fmt::sprintf("%02d", slot), first_command + slot});
  }
  return groups;
}

MenuItem FileMenu() {
  return Popup("ファイル(&F)"_sjis,
               {Popup("ロード(&L)"_sjis, SlotGroups("ロード項目 "_sjis, first_load_slot, load_slots)),
                Popup("セーブ(&S)"_sjis, SlotGroups("セーブ項目 "_sjis, first_save_slot, save_slots)),
                separator,
                {"クイックロード(&R)"_sjis, quick_load},
                {"クイックセーブ(&W)"_sjis, quick_save},
                separator,
                {"タイトルに戻る(&T)"_sjis, return_to_title},
                separator,
                {"終了(&X)\tAlt+F4"_sjis, command_id::exit}});
}

MenuItem ViewMenu() {
  return Popup("表示(&V)"_sjis,
               {{"画面モード切替(&F)\tAlt+Enter"_sjis, toggle_screen_mode},
                separator,
                {"画像を保存する(&S)\tPrintScreen"_sjis, screenshot},
                {"画像を保存して投稿する(&P)...\tCtrl+PrintScreen"_sjis, post_screenshot},
                Popup("画像のフォーマット(&T)"_sjis, {{"&JPEG", capture_as_jpeg}, {"&PNG", capture_as_png}}),
                {"画像フォルダを開く(&D)"_sjis, open_screenshot_folder}});
}

MenuItem SettingsMenu() {
  return Popup("設定(&C)"_sjis, {{"環境設定(&E)..."_sjis, settings},
                                 separator,
                                 {"早送りモード(&S)\tF3"_sjis, skip_mode},
                                 {"自動送りモード(&A)\tF4"_sjis, auto_mode},
                                 {"読み返し(&L)\tF5"_sjis, backlog},
                                 {"システムメニュー(&M)\tF6"_sjis, system_menu}});
}

MenuItem HelpMenu() {
  MenuItem pages = Popup("ウェブサイトに移動(&W)"_sjis, {{"メーカー公式サイトへ移動(&O)"_sjis, maker_page},
                                                         {"製品の紹介ページへ移動(&P)"_sjis, product_page},
                                                         {"アペンドの紹介ページへ移動(&A)"_sjis, append_page},
                                                         {"公式通販サイトへ移動(&S)"_sjis, shop_page}});
  // Taken out by its command number before the list is copied into the help popup. HasAppendPak is
  // asked once, when the bar is built.
  if (!HasAppendPak()) pages.submenu.remove(append_page);
  return Popup("ヘルプ(&H)"_sjis, {pages,
                                   {"サポートにメールを送る(&S)"_sjis, support_mail},
                                   separator,
                                   {"画面偽装(&D)\tF1"_sjis, disguise},
                                   separator,
                                   {"マニュアルの表示(&M)"_sjis, manual},
                                   {"バージョン情報(&A)..."_sjis, about}});
}

}  // namespace

Menu& MainMenu() {
  // Callers get a reference to the same bar, so entries greyed or checked through it stay that way
  // until changed again.
  static Menu menu{{FileMenu(), ViewMenu(), SettingsMenu(), HelpMenu()}};
  return menu;
}
