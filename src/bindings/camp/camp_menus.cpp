// The camp menus of the module gmenu: the top camp menu, the shop and its item list, name entry, the joining notice,
// the default names, the status view and the script's unit selections. A menu keeps running after its function returns;
// the script reads "Result" and "Code".

#include <optional>
#include <string>
#include <string_view>

#include "bindings/families.h"
#include "camp/data/camp_data.h"
#include "camp/frame/camp_screen.h"
#include "camp/frame/studio.h"
#include "camp/fusion/fusion.h"
#include "camp/name/name_entry.h"
#include "camp/shop/shop.h"
#include "camp/status/status_view.h"
#include "camp/units/unit_select.h"
#include "menu/tree/menu_tree.h"

namespace bindings {
namespace {

bool Trade(bool selling) {
  SetCampResult(0);
  return CampMenu_Trade(FindGameMenu("Shop"), selling) != nullptr;
}

bool InputName(int32_t unit_id, int32_t value, std::string_view text) {
  GameData_EnsureLoaded();
  return CampMenu_InputName(nullptr, unit_id, value, text, false) != nullptr;
}

bool InputPass() {
  GameData_EnsureLoaded();
  return CampMenu_InputName(nullptr, 0, 0, "", true) != nullptr;
}

/// The variables are set once the list is open, since it closes one that is open already, which sets "Result" -100.
bool SelectUnitFor(int32_t mode) {
  GameData_EnsureLoaded();
  CampMenu_SetUnit(nullptr, mode);
  SetCampResult(0);
  SetCampCode(0);
  return true;
}

int32_t AddUnit(double, std::optional<std::string_view>) {
  CampMenu_ShowJoinNotice();
  return 0;
}

}  // namespace

void BindCampMenus(Module& gmenu) {
  gmenu.Function("GM_ClearItemList", CampMenu_ClearItemList);
  gmenu.Function("GM_AddItemList", CampMenu_AddItemList);
  gmenu.Function("GM_GetBuyMoney", CampMenu_GetBuyMoney);
  gmenu.Function("GM_Restore", ResumeGameMenus);
  gmenu.Function("GM_Store", CampMenu_OpenStore);
  gmenu.Function("GM_Buy", [] { return Trade(false); });
  gmenu.Function("GM_Sell", [] { return Trade(true); });
  gmenu.Function("GM_InputName", InputName);
  gmenu.Function("GM_InputPass", InputPass);
  gmenu.Function("GM_GetInputName", CampMenu_EntryText);
  gmenu.Function("GM_StatusMenu", CampMenu_OpenStatus);
  gmenu.Function("GM_LeaveUnit", [] { return SelectUnitFor(unit_mode::script_farewell); });
  gmenu.Function("GM_SetingUnit", [] { return SelectUnitFor(unit_mode::script_prepare); });
  gmenu.Function("GM_CocoonFinal", CampMenu_CocoonFinal);
  gmenu.Function("GM_Studio", [](std::optional<bool> flag) { return CampMenu_OpenStudio(flag.value_or(false)); });
  gmenu.Function("GM_AddUnit", AddUnit);
  gmenu.Function("GM_GetRandomUnitDefName", GameData_RandomDefaultName);
  gmenu.Function("GM_GetUnitDefName", GameData_GetDefaultName);
  // Refuses any argument and does nothing else.
  gmenu.Function("GM_EmuBattleWin", [] {});
}

}  // namespace bindings
