#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/support/tale_test.h"
#include "menu/tree/game_menu.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "script/stack/scripts.h"

/// The sample game, idle, with a script function "run" that runs the Lua code that it is given.
struct CampTale : TaleTest {
  CampTale() {
    WriteTale(
        "_include '_sounds' function labels.top() while true do idle() end end function run(code) loadstring(code)() "
        "end");
    Play("wait 1");
  }

  static void Lua(const std::string& utf8) { ASSERT_TRUE(CallScriptFunction("run", {sjis::from_utf8(utf8)})); }

  std::string LogSince(size_t before) const { return folder.log().substr(before); }

  /// The installation's data folder becomes one of its own, with links to all the sample's files but the one, so that
  /// the sample stays as it is.
  void WithoutDataFile(std::string_view name) const {
    namespace fs = std::filesystem;
    const fs::path data = folder.program() / "data";
    const fs::path sample = fs::read_symlink(data);
    fs::remove(data);
    fs::create_directory(data);
    for (const fs::path& file : fs::directory_iterator(sample)) {
      if (file.filename() != name) fs::create_symlink(file, data / file.filename());
    }
  }

  /// The text of the row under the cursor of the window that has the focus.
  static std::string ActiveRow() {
    return ActiveMenuWindow && ActiveMenuWindow->FindItem(ActiveMenuWindow->current) ? ActiveMenuWindow->GetItem().text
                                                                                     : std::string();
  }

  void ClickRow(CMenuWindow& window, int32_t row) {
    const auto rect = window.GetItemRect(row);
    ASSERT_TRUE(rect);
    Play(fmt::format("click {} {}\nwait 2", (rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2));
  }
};

/// The window of a column of the menu open under that name. It throws when there is none, as when the name entry's
/// grid could not be loaded, so that the test fails there instead of the whole program ending.
inline CMenuWindow& ColumnOf(std::string_view menu, int32_t column) {
  const CGameMenu* found = FindGameMenu(menu);
  CMenuWindow* window = found ? found->ColumnWindow(column) : nullptr;
  if (!window) throw std::runtime_error(fmt::format("no column {} in the menu {}", column, menu));
  return *window;
}
