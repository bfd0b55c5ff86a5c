/*
 * Builds the root camp menu from one table of commands and answers its events. Choosing a row
 * hands the row's value to CampMenu_SetUnit as the mode, with this menu as the parent. Moving the
 * cursor looks the same value up again for the help text, so the id in the table ties label, help
 * and mode together.
 */
#include "camp/frame/studio.h"

#include <array>
#include <string>

#include "camp/data/camp_data.h"
#include "camp/frame/camp_answers.h"
#include "camp/frame/camp_screen.h"
#include "camp/units/unit_select.h"
#include "menu/tree/menu_tree.h"
#include "platform/text/sjis.h"

namespace {

constexpr intptr_t summon_level_id = 6;

struct StudioCommand {
  const char* label;
  intptr_t id;
  const char* help;
};

const std::array<StudioCommand, 6> studio_commands = {{
    {"合成する", 1, "合成する\n　仲間妖怪の合成を行います。"},
    {"パーティ編成", 3, "パーティ編成\n　お供にしたい仲間妖怪を変更します。\n　お供にするとバトル中に召喚できます。"},
    {"名前の変更", 4, "名前の変更\n　仲間妖怪の名前を変更します。"},
    {"お別れする", 5, "お別れする\n　仲間妖怪とお別れします。"},
    {"召喚レベル", summon_level_id,
     "召喚レベル\n　召喚時のレベルを設定します。\n　本来より低いレベルを設定することができます。"},
    {"準備する", 7, "準備する\n　道具を持たせたりしまったりできます。"},
}};

// An id outside the table, such as the back row's, gives an empty help text.
std::string HelpOf(intptr_t id) {
  for (const StudioCommand& command : studio_commands) {
    if (command.id == id) return sjis::from_utf8(command.help);
  }
  return {};
}

void LeaveStudio(CGameMenu& menu) {
  DestroyGameMenu(&menu);
  CloseAllGameMenusAndInfo();
}

bool OnStudioEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& menu) {
  switch (event.code) {
    case MenuCode::Confirm:
    case MenuCode::Cancel:
      return AnswerCampList(
          window, event,
          [&](const CMenuWindowItem& row) {
            PlayCampConfirm();
            CampMenu_SetUnit(&menu, static_cast<int32_t>(row.value));
          },
          [&] { LeaveStudio(menu); });
    case MenuCode::CursorMoved:
      if (const CMenuWindowItem* row = window.FindItem(window.current)) menu.SetInfoText(HelpOf(row->value));
      return false;
    case MenuCode::Destroy:
      // The guard lets the result be set and the icons be released once for the menu.
      if (IsFirstDestroy(menu)) {
        SetCampResult(camp_closed_result);
        ReleaseCampIcons();
      }
      return false;
    default: return false;
  }
}

}  // namespace

bool CampMenu_OpenStudio(bool with_summon_levels) {
  GameData_EnsureLoaded();
  CGameMenu* menu = OpenCampRoot();
  // The table has six commands and the back row makes seven. Without the summon level row the loop
  // below adds five, so six rows are enough.
  const int32_t rows = with_summon_levels ? 7 : 6;
  CMenuWindow* window = menu->Build({.x = 4, .y = 4, .width = 6, .rows = rows}, OnStudioEvent);
  if (!window) return true;
  for (const StudioCommand& command : studio_commands) {
    if (command.id == summon_level_id && !with_summon_levels) continue;
    window->AddItem(CampCommandRow(sjis::from_utf8(command.label), command.id));
  }
  window->AddItem(CampBackRow());
  menu->CreateInfoBox();
  menu->Focus();
  return true;
}
