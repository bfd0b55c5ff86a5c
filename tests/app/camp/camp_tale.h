#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "app/support/tale_test.h"
#include "menu/tree/game_menu.h"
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
