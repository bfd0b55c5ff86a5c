/*
 * Asks for a farewell with a yes/no window below the given menu and carries it out on a yes.
 * CampMenu_OpenFarewell stores mode and unit in the confirmation, and SayGoodbye reads them back
 * when AnswerCampQuestion calls it. For the script the answer goes out through SetCampCode and the
 * unit list closes; otherwise the list is filled again.
 */
#include <fmt/printf.h>

#include <string>

#include "camp/frame/camp_answers.h"
#include "camp/frame/camp_screen.h"
#include "camp/queries/menu_queries.h"
#include "camp/texts/descriptions.h"
#include "camp/units/unit_select.h"
#include "menu/tree/menu_tree.h"
#include "menu/tree/text_menu.h"
#include "platform/text/sjis.h"

// The farewell confirmation keeps the mode in `mode` and the unit in `first`. Saying goodbye puts the unit's items
// back in the bag; the unit itself stays, as the game has it.

namespace {

constexpr int32_t captured_width = 14;

void SayGoodbye(CGameMenu& confirmation) {
  const int32_t mode = confirmation.owner_data[camp_slot::mode];
  const int32_t unit = confirmation.owner_data[camp_slot::first];
  // The message is built before any menu is destroyed; for unit 0 it stays empty and no text
  // opens.
  std::string message;
  if (unit != 0) {
    message = fmt::sprintf("　さようなら、%s……　"_sjis, GameData_GetUnitInfo(unit).full_name);
    GameData_ReturnSurplusItems(unit);
  }
  CGameMenu* units = FindGameMenu("UnitSelect");
  if (mode == unit_mode::script_farewell) {
    SetCampCode(unit);
    if (units) DestroyGameMenu(units);
    // Null makes the farewell text open without a parent instead of below the list just destroyed.
    units = nullptr;
  } else {
    DestroyGameMenu(&confirmation);
    CampMenu_FillUnitList(false);
  }
  if (unit != 0) OpenTextMenu(units, -1, -1, message);
}

bool OnFarewellEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& confirmation) {
  return AnswerCampQuestion(window, event, confirmation, [&] { SayGoodbye(confirmation); });
}

}  // namespace

void CampMenu_OpenFarewell(CGameMenu* parent, int32_t mode, int32_t unit_id) {
  CGameMenu* confirmation = CGameMenu::Create(parent);
  confirmation->owner_data[camp_slot::mode] = mode;
  confirmation->owner_data[camp_slot::first] = unit_id;
  std::string title = "+捕縛した妖怪を諦めますか？"_sjis;
  int32_t width = captured_width;
  if (unit_id != 0) {
    title = fmt::sprintf("+『%s%s』とお別れすると二度と会えませんが、本当によろしいですか？"_sjis,
                         GameData_CocoonMark(unit_id), GameData_GetUnitInfo(unit_id).full_name);
    // Two bytes make one full-width column: a name of 8 bytes gives a title of 69 bytes and a
    // width of 34.
    width = static_cast<int32_t>(title.size() / 2);
  }
  CMenuWindow* window = confirmation->Build({.title = title, .width = width, .rows = 2}, OnFarewellEvent);
  if (!window) {
    DestroyGameMenu(confirmation);
    return;
  }
  window->level = camp_window_level;
  AddCampYesNo(*confirmation);
}
