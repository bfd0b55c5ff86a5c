/*
 * Builds the "Status" menu, writes a unit's values into its two columns and steps from unit to
 * unit. Opening creates "Status", then "Read", links them and fills in the values; from then on
 * CampMenu_ShowUnit is the way by which a step changes the unit in both. The rows are made once
 * without values, and later fills write their texts by row id. Both menus are found by name, so an
 * open view is destroyed before a new one is built. The shown unit and the stand-alone flag live
 * in owner_data, the arrow picture in owner_state.
 */
#include "camp/status/status_view.h"

#include <fmt/printf.h>

#include <string>

#include "base/files/resource_path.h"
#include "camp/data/camp_data.h"
#include "camp/frame/camp_screen.h"
#include "camp/frame/camp_units.h"
#include "camp/queries/menu_queries.h"
#include "camp/status/status_arrows.h"
#include "camp/status/status_screens.h"
#include "camp/texts/descriptions.h"
#include "device/graphics/resources/texture.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "platform/text/sjis.h"

namespace {

/// The player's units of a running battle.
constexpr int32_t battle_party_filter = gamedata::unit_filter::players_side | gamedata::unit_filter::in_battle;

// The rows of "Status" that show values.
namespace row_id {
// These ids share one number space with the page rows 101 and 102, because OnStatusCursor tells
// the rows apart by id alone. They must stay distinct from those and from 0, the id of the blank
// rows.
constexpr intptr_t level = 2;
constexpr intptr_t spare = 3;
constexpr intptr_t conditions = 4;
constexpr intptr_t hp = 5;
constexpr intptr_t sp = 6;
constexpr intptr_t attack = 7;
constexpr intptr_t mind = 8;
constexpr intptr_t ability = 9;
constexpr intptr_t next_exp = 12;
constexpr intptr_t ground_move = 13;
constexpr intptr_t water_move = 14;
constexpr intptr_t jump = 15;
}  // namespace row_id

/// Right-aligned, and passed over by the cursor.
constexpr uint32_t value_row = camp_row::notice | item_flag::right_aligned;
constexpr uint32_t spare_colour = 0xffffff40;

struct StatusArrowSheet {
  // Held in owner_state only by the stand-alone view. A cast of the embedded view's state gives
  // null, which is how the drawing and the stepping find that there are no arrows.
  Ref<D3DTexture> sheet;
};

CMenuWindowItem Row(uint32_t flags, intptr_t id, uint32_t colour = camp_colour::normal) {
  return {.flags = flags, .color = colour, .value = id};
}

void AddColumnRows(CMenuWindow& values, CMenuWindow& more) {
  // Both columns get ten rows, as many as the window shows: seven, the ability and two blanks
  // here, and two, five, two page rows and a blank in the other. A row added to one column needs
  // the same care in the other.
  for (const intptr_t id :
       {row_id::level, row_id::conditions, row_id::hp, row_id::sp, row_id::attack, row_id::mind, intptr_t{0}}) {
    values.AddItem(Row(camp_row::notice, id));
  }
  // This row is not a notice, so the cursor can rest on it and OnStatusCursor can describe the
  // ability.
  values.AddItem(Row(camp_row::plain, row_id::ability));
  values.AddItem(Row(camp_row::notice, 0));
  values.AddItem(Row(camp_row::notice, 0));

  more.AddItem(Row(value_row, row_id::next_exp));
  more.AddItem(Row(value_row, row_id::spare, spare_colour));
  for (const intptr_t id : {intptr_t{0}, row_id::ground_move, row_id::water_move, row_id::jump, intptr_t{0}}) {
    more.AddItem(Row(camp_row::notice, id));
  }
  more.AddItem(CampCommandRow("<<      技      >>"_sjis, status_page::skills));
  more.AddItem(CampCommandRow("<<     道具     >>"_sjis, status_page::items));
  more.AddItem(Row(camp_row::notice, 0));
}

// The texts of "Status" -------------------------------------------------------------------------------------------

const char* Rising(int32_t before, int32_t after) { return after < before ? camp_lower_markup : camp_higher_markup; }

std::string LevelText(const gamedata::unit_info_t& info) {
  // Three levels are compared: the unit's own, the one it was summoned at, and the one shown now.
  // With 20, 15 and 17 all three appear, the last marked as higher; 20, 15, 15 gives "20 → 15";
  // 20, 20, 18 leaves out the middle one and marks 18 as lower; three equal levels give one
  // number.
  const int32_t base = info.base_level, summon = info.level, now = info.shown_level;
  if (base == summon && summon == now) return fmt::sprintf("Ｌｖ%2d"_sjis, base);
  if (base == summon) return fmt::sprintf("Ｌｖ%2d %s→ %2d"_sjis, base, Rising(summon, now), now);
  if (summon == now) return fmt::sprintf("Ｌｖ%2d → %2d"_sjis, base, summon);
  return fmt::sprintf("Ｌｖ%2d → %2d %s→ %2d"_sjis, base, summon, Rising(summon, now), now);
}

/// The forms of a move's row while it is as its base, and once it differs.
struct MoveFormats {
  // Only references are held, so a MoveFormats must not outlive the call in whose arguments its
  // strings are made.
  const std::string& same;
  const std::string& changed;
};

std::string MoveText(const MoveFormats& formats, int32_t base, int32_t now) {
  // A base of 4 that is still 4 prints one number; a base of 4 that is now 6 prints both, with the
  // higher markup before the arrow. Rising is thus never asked about equal values here.
  if (base == now) return fmt::sprintf(formats.same, base);
  return fmt::sprintf(formats.changed, base, Rising(base, now), now);
}

std::string KindTitle(const gamedata::unit_info_t& info) {
  const std::string kind = GameData_KindName(info.race_id);
  // One mark is enough while the element is the unit's own. Once it differs, both are shown, the
  // base element before the arrow and the present one after it.
  if (info.base_element == info.element) {
    return fmt::sprintf("[ffffff]%s%s", GameData_ElementMark(info.base_element), kind);
  }
  return fmt::sprintf("[ffffff]%s→%s%s"_sjis, GameData_ElementMark(info.base_element),
                      GameData_ElementMark(info.element), kind);
}

void ShowValues(CGameMenu& status, const gamedata::unit_detail_t& detail) {
  const gamedata::unit_info_t& info = detail.info;
  const bool flies = info.flags & gamedata::unit_info_t::flies_flag;
  // Items 0 and 1 of the window texts head the two columns: the name, led by the cocoon mark if
  // there is one, and the kind with its element.
  status.SetWindowItemText(GameData_CocoonMark(info.unit_id) + info.full_name, 0);
  status.SetWindowItemText(KindTitle(info), 1);
  // Rows are addressed by id and not by position, so they can be reordered in AddColumnRows
  // without a change here.
  status.SetItemText(row_id::level, LevelText(info));
  status.SetItemText(row_id::conditions, GameData_ConditionMarks(detail.conditions));
  status.SetItemText(row_id::hp, fmt::sprintf("体力：%4d/%4d"_sjis, detail.hp, detail.hp_max));
  status.SetItemText(row_id::sp, fmt::sprintf("霊力：%4d/%4d"_sjis, detail.sp, detail.sp_max));
  status.SetItemText(row_id::attack, fmt::sprintf("攻撃力：%3d"_sjis, detail.attack));
  status.SetItemText(row_id::mind, fmt::sprintf("精神力：%3d"_sjis, detail.mind));
  status.SetItemText(row_id::ability, fmt::sprintf("能力：%s"_sjis, GameData_Name(detail.ability)));
  status.SetItemText(row_id::next_exp, fmt::sprintf("あと %d"_sjis, detail.next_exp));
  status.SetItemText(row_id::ground_move, MoveText({"　陸移動：%d"_sjis, "　陸移動：%d %s→ %d"_sjis},
                                                   detail.ground_move_base, detail.ground_move));
  status.SetItemText(row_id::water_move, MoveText({"　水移動：%d"_sjis, "　水移動：%d %s→ %d"_sjis},
                                                  detail.water_move_base, detail.water_move));
  status.SetItemText(
      row_id::jump, flies ? "　跳躍力：飛行"_sjis
                          : MoveText({"　跳躍力：%d"_sjis, "　跳躍力：%d %s→ %d"_sjis}, detail.jump_base, detail.jump));
}

void ShowQuestionMarks(CGameMenu& status) {
  // Every text that ShowValues writes has to be replaced here too, or the values of the unit shown
  // before would stay on the screen.
  const std::string hidden_name = "[ffffff]？？？？？"_sjis;
  status.SetWindowItemText(hidden_name, 0);
  status.SetWindowItemText(hidden_name, 1);
  status.SetItemText(row_id::level, "Ｌｖ??"_sjis);
  status.SetItemText(row_id::conditions, "");
  status.SetItemText(row_id::hp, "体力：??\?/???"_sjis);
  status.SetItemText(row_id::sp, "霊力：??\?/???"_sjis);
  status.SetItemText(row_id::attack, "攻撃力：???"_sjis);
  status.SetItemText(row_id::mind, "精神力：???"_sjis);
  status.SetItemText(row_id::ability, fmt::sprintf("能力：%s"_sjis, "？？？？？"_sjis));
  status.SetItemText(row_id::next_exp, "あと ???"_sjis);
  status.SetItemText(row_id::ground_move, "　陸移動：?"_sjis);
  status.SetItemText(row_id::water_move, "　水移動：?"_sjis);
  status.SetItemText(row_id::jump, "　跳躍力：?"_sjis);
}

// The events of "Status" ------------------------------------------------------------------------------------------

std::string PageHelp(intptr_t page) {
  return page == status_page::skills ? "使用できる技を閲覧します。"_sjis : "所持している道具を閲覧します。"_sjis;
}

void OnStatusCursor(const CMenuWindow& window, CGameMenu& status) {
  const CMenuWindowItem* row = window.FindItem(window.current);
  // Without a row under the cursor the id is 0, which falls through to the last branch and clears
  // the info text.
  const intptr_t id = row ? row->value : 0;
  if (id == row_id::ability) {
    status.SetInfoText(GameData_AbilityDescription(GameData_GetUnitDetail(StatusUnit(status)).ability));
  } else if (id == status_page::skills || id == status_page::items) {
    status.SetInfoText(PageHelp(id));
    // Merely moving onto a page row switches "Read" to that page; no confirmation is needed. Unit
    // 0 keeps the unit that it shows.
    CampMenu_FillPage(static_cast<int32_t>(id), 0);
  } else {
    status.SetInfoText({});
  }
}

/// Left from the first column shows the previous unit, and Right leads a pointer that rests on the left arrow away.
bool OnStatusSideways(CMenuWindow& window, const MenuEvent& event, CGameMenu& status) {
  if (event.code == MenuCode::Left && event.value == 1 && CanStepUnits(status)) {
    CampMenu_ShowUnit(CampUnits_Previous(), true);
    PointAtLeftArrow();
    return true;
  }
  if (event.code == MenuCode::Right && event.value == 0 && PointerOn(StatusLeftArrow())) {
    if (const auto row = window.GetItemRect()) PointAtRowEnd(*row);
  }
  return false;
}

void DrawArrows(const CMenuWindow& window, CGameMenu& status) {
  // The event is handled for the windows of both columns, so the test for the first one has the
  // arrows drawn once a frame.
  if (&window != status.ColumnWindow(0) || !CanStepUnits(status)) return;
  if (const auto* arrows = std::any_cast<StatusArrowSheet>(&status.owner_state); arrows && arrows->sheet) {
    DrawStatusArrows(*arrows->sheet);
  }
}

bool OnStatusEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& status) {
  switch (event.code) {
    case MenuCode::CursorMoved: OnStatusCursor(window, status); return false;
    case MenuCode::Cancel: return CancelStatusView(status);
    case MenuCode::Left:
    case MenuCode::Right: return OnStatusSideways(window, event, status);
    case MenuCode::Frame: StepStatusUnits(status); return false;
    case MenuCode::AfterDraw: DrawArrows(window, status); return false;
    case MenuCode::Destroy:
      // The result, the picture and the icons are dealt with once per menu, even if Destroy
      // arrives for more than one window.
      if (IsFirstDestroy(status)) {
        // The embedded view leaves the result alone, because the script did not open it.
        if (IsStandAlone(status)) SetCampResult(camp_closed_result);
        status.owner_state.reset();
        ReleaseCampIcons();
      }
      return false;
    default: return false;
  }
}

CGameMenu* BuildStatus(bool stand_alone) {
  CGameMenu* status = CGameMenu::Create();
  status->name = "Status";
  status->owner_data[camp_slot::mode] = stand_alone ? 1 : 0;
  if (stand_alone) {
    // If no picture comes back, the sheet is empty. DrawArrows and StepStatusUnits both test for
    // that, so an arrow that is not drawn cannot be used either, while the keys still step.
    status->owner_state = StatusArrowSheet{D3D_LoadTexture(GetResourcePath(ResourceKey::Picture, "frame5.png"))};
  }
  const CMenuWindow* values = status->Build({.title = std::string(),
                                             .x = StatusColumn(stand_alone),
                                             .y = status_row,
                                             .width = 10,
                                             .rows = 10,
                                             .columns = 2,
                                             .offset_x = StatusOffset(stand_alone)},
                                            OnStatusEvent);
  CMenuWindow* more = status->ColumnWindow(1);
  // Without both columns the menu is returned with no rows and no level set; callers get a menu in
  // either case.
  if (!values || !more) return status;
  SetCampLevel(*status, camp_list_level);
  AddColumnRows(*status->ColumnWindow(0), *more);
  return status;
}

}  // namespace

int32_t StatusUnit(const CGameMenu& status) { return status.owner_data[camp_slot::first]; }

bool IsStandAlone(const CGameMenu& status) { return status.owner_data[camp_slot::mode] == 1; }

bool CanStepUnits(const CGameMenu& status) { return IsStandAlone(status) && CampUnits_List().size() >= 2; }

int32_t StatusColumn(bool stand_alone) { return stand_alone ? 8 : 15; }

float StatusOffset(bool stand_alone) { return stand_alone ? 0.5f : 0; }

bool CancelStatusView(CGameMenu& screen) {
  PlayCampCancel();
  // There are three ways out: a stand-alone view is closed as a whole from either screen, an
  // embedded one hands control back to the unit selection, and if neither menu exists the screen
  // that got the event closes itself.
  if (CGameMenu* status = FindGameMenu("Status"); status && IsStandAlone(*status)) {
    DestroyGameMenu(status);
  } else if (CGameMenu* units = FindGameMenu("UnitSelect")) {
    SendCampGoBack(*units);
  } else {
    DestroyGameMenu(&screen);
  }
  return true;
}

void StepStatusUnits(CGameMenu& status) {
  // With no unit or a single one there is nothing to step to, in the embedded view as well.
  if (CampUnits_List().size() < 2) return;
  UnitStep step = SteppingKeys();
  const bool stand_alone = IsStandAlone(status);
  const auto* arrows = std::any_cast<StatusArrowSheet>(&status.owner_state);
  // The arrows are asked only if no key stepped, so one frame moves by one unit at most even when
  // both inputs arrive together. They work only in the stand-alone view, whereas the keys work in
  // both.
  if (step == UnitStep::None && stand_alone && arrows && arrows->sheet) step = SteppingByArrows();
  if (step == UnitStep::None) return;
  const int32_t unit = step == UnitStep::Previous ? CampUnits_Previous() : CampUnits_Next();
  // Refilling both screens is left out when the list gives back the unit already shown.
  if (unit != StatusUnit(status)) CampMenu_ShowUnit(unit, stand_alone);
}

bool CampMenu_OpenStatus(int32_t unit_id) {
  GameData_EnsureLoaded();
  // The list has to be filled before the view opens, because CanStepUnits goes by its size.
  CampUnits_Fill(battle_party_filter);
  CampUnits_Find(unit_id);
  CampMenu_OpenStatusView(nullptr, true, unit_id);
  // Only now, since a view that was open has set "Result" to -100 in closing.
  SetCampResult(0);
  SetCampCode(unit_id);
  CGameMenu* status = FindGameMenu("Status");
  if (!status) return false;
  // Starts the cursor in the second column, which holds the two page rows.
  status->SetCurrentColumn(1);
  return true;
}

void CampMenu_OpenStatusView(CGameMenu* parent, bool stand_alone, int32_t unit_id) {
  // The icons are taken before an open view is destroyed, since that view gives back its own hold
  // as it closes. "Read" takes a second hold in OpenStatusPage, and each menu releases one.
  AcquireCampIcons();
  if (CGameMenu* open = FindGameMenu("Status")) DestroyGameMenu(open);
  // "Status" has to exist before "Read", whose first fill marks the page row in it.
  CGameMenu* status = BuildStatus(stand_alone);
  CGameMenu* read = OpenStatusPage(stand_alone, unit_id);
  // With a parent both menus are linked to it; without one "Read" is linked to "Status", so the
  // two still belong together.
  if (parent) {
    LinkGameMenu(*parent, *status);
    LinkGameMenu(*parent, *read);
  } else {
    LinkGameMenu(*status, *read);
  }
  status->CreateInfoBox();
  // Comes after the info box, because filling can resend the cursor event, which sets the info
  // text.
  CampMenu_FillStatus(unit_id);
}

void CampMenu_FillStatus(int32_t unit_id) {
  CGameMenu* status = FindGameMenu("Status");
  if (!status) return;
  if (unit_id != 0) status->owner_data[camp_slot::first] = unit_id;
  const gamedata::unit_detail_t detail = GameData_GetUnitDetail(StatusUnit(*status));
  // The unit_id inside the returned record tells whether the data knows the unit; the number that
  // was asked for does not.
  if (detail.info.unit_id != 0) {
    ShowValues(*status, detail);
  } else {
    ShowQuestionMarks(*status);
  }
  status->SetItemText(row_id::spare, "");
  // The texts changed but the cursor did not move, so the event is sent again to renew the
  // ability's description. It is sent only if this menu holds the active window, or it would
  // replace the text of the page's row.
  if (CMenuWindow* current = status->ColumnWindow(); current && current == ActiveMenuWindow) {
    ResendCursorMoved(*current);
  }
}

bool CampMenu_ShowUnit(int32_t unit_id, bool stand_alone) {
  if (unit_id == 0) return false;
  // The page goes first. CampMenu_FillStatus may resend the cursor event, and on a page row that
  // refills "Read" for unit 0, meaning the unit it already holds; in the other order that would be
  // the previous one.
  CampMenu_FillPage(0, unit_id);
  CampMenu_FillStatus(unit_id);
  if (stand_alone) {
    gamedata::select_unit(unit_id);
    // Tells the script which unit is shown now, as CampMenu_OpenStatus did for the first one.
    SetCampCode(unit_id);
  } else if (CGameMenu* units = FindGameMenu("UnitSelect")) {
    units->Unhighlight();
    SelectCampRow(*units, unit_id);
  }
  return true;
}
