/*
 * Shows the party's money in a frozen window named "Money", with a running sum below it in the
 * shop. Opening builds the rows without text and then calls CampMenu_UpdateMoney, which finds the
 * window again by its name and fills them in. Without an open window an update does nothing.
 */
#include "camp/frame/money_window.h"

#include <fmt/printf.h>

#include "camp/frame/camp_screen.h"
#include "camp/queries/menu_queries.h"
#include "menu/tree/menu_tree.h"
#include "platform/text/sjis.h"

namespace {

constexpr intptr_t money_row = 1;
constexpr intptr_t spacer_row = 0;
constexpr intptr_t sum_row = 2;

CMenuWindow* OpenMoneyWindow(const GameMenuLayout& layout) {
  // The old window goes first, so that a search by name has only the new one to find.
  if (CGameMenu* open = FindGameMenu("Money")) DestroyGameMenu(open);
  CGameMenu* screen = CGameMenu::Create();
  screen->name = "Money";
  return screen->Build(layout);
}

CMenuWindowItem MoneyRow(intptr_t id, uint32_t colour) {
  return {.flags = camp_row::notice, .color = colour, .value = id};
}

bool CanTrade(int32_t amount, bool selling, int32_t item_id) {
  // A sale needs one piece in store, so pieces lent to units do not count. For a purchase, money
  // equal to the amount is enough.
  return selling ? gamedata::get_item_stock(item_id).stock >= 1 : GameData_GetMoney() >= amount;
}

}  // namespace

void CampMenu_OpenShopMoney(bool selling) {
  CMenuWindow* window = OpenMoneyWindow({.x = 36, .y = 4, .width = 8, .rows = 3, .flags = menu_flag::frozen});
  if (!window) return;
  window->AddItem(MoneyRow(money_row, camp_colour::normal));
  window->AddItem(MoneyRow(spacer_row, camp_colour::normal));
  window->AddItem(MoneyRow(sum_row, camp_colour::total));
  // A negative amount stands for no sum yet and shows dashes; 0 is shown as a number.
  CampMenu_UpdateMoney(-1, selling, 0);
}

void CampMenu_OpenUnitMoney() {
  CMenuWindow* window = OpenMoneyWindow({.x = 38, .y = 2, .width = 11, .rows = 1, .flags = menu_flag::frozen});
  if (!window) return;
  window->AddItem(MoneyRow(money_row, camp_colour::normal));
  CampMenu_UpdateMoney(-1, false, 0);
}

void CampMenu_UpdateMoney(int32_t amount, bool selling, int32_t item_id) {
  CGameMenu* screen = FindGameMenu("Money");
  if (!screen) return;
  // Set before the early return, so the money is refreshed even when there is no sum to show.
  screen->SetItemText(money_row, fmt::sprintf("所持金：%7d"_sjis, GameData_GetMoney()));
  if (amount < 0) {
    screen->SetItemText(sum_row, "合計額：　-----"_sjis);
    return;
  }
  // The mark-up is put in front of the formatted text, so it does not affect the seven-character
  // width of the number.
  const char* const colour = CanTrade(amount, selling, item_id) ? "[40b0ff]" : "";
  screen->SetItemText(sum_row, colour + fmt::sprintf("合計額：%7d"_sjis, amount));
}
