/*
 * Runs the list of units from which a camp command picks its target. CampMenu_SetUnit builds the
 * menu and its companion windows, CampMenu_FillUnitList refills the shared unit list and the rows,
 * and OnUnitEvent receives what happens afterwards. The command and the two fusion choices live in
 * the menu's owner_data, the animated figure in owner_state. The mode slot has to be written
 * before a refill, because filter, title and chosen marks are derived from it. A fusion passes
 * through the same menu twice, first for the main unit and then for the sub unit.
 */
#include "camp/units/unit_select.h"

#include <fmt/printf.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "base/screen/screen.h"
#include "camp/frame/camp_screen.h"
#include "camp/frame/camp_units.h"
#include "camp/frame/money_window.h"
#include "camp/fusion/fusion.h"
#include "camp/name/name_entry.h"
#include "camp/prepare/prepare.h"
#include "camp/queries/menu_queries.h"
#include "camp/status/status_view.h"
#include "camp/summon/fix_level.h"
#include "camp/texts/descriptions.h"
#include "camp/units/unit_preview.h"
#include "device/font/user_icon.h"
#include "menu/tree/menu_tree.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"

namespace {

using namespace unit_mode;

/// The icon that marks the chosen main and sub unit.
constexpr uint32_t chosen_icon = 0x23;
constexpr double chosen_icon_gap = 10;

struct ModeText {
  int32_t mode;
  const char* title;
  const char* help;
};

// The literals are UTF-8 and pass through sjis::from_utf8 in TitleOf and HelpOf before they are
// shown. The party title is a printf format with two numbers, so it must not be shown unformatted.
const std::array<ModeText, 9> mode_texts = {{
    {fusion_main, "メイン妖怪の選択",
     "[a0a0a0]合成する[] → "
     "メイン妖怪の選択\n　基本となる妖怪（メイン妖怪）を選んでください。\n　ここで選んだ妖怪が生まれ変わることになりま"
     "す。"},
    {fusion_sub, "サブ妖怪の選択",
     "[a0a0a0]合成する[] → [a0a0a0]メイン妖怪の選択[] → サブ妖怪の選択\n"
     "　力を分け与える側の妖怪（サブ妖怪）を選んでください。\n　ここで選んだ妖怪はレベル１になります。"},
    {party, "パーティ編成　%2d/%d",
     "パーティ編成\n　お供にしたい妖怪を選んでください。\n　お供にすると{07}"
     "マークが付きます。選択するたび切り替わります。"},
    {renaming, "名前の変更", "名前の変更\n　名前を変更したい妖怪を選んでください。"},
    {farewell, "お別れする", "お別れする\n　お別れしたい妖怪を選んでください。"},
    {summon_level, "召喚レベル", "召喚レベル\n　召喚時のレベルを設定したい妖怪を選んでください。"},
    {prepare, "準備する", "準備する\n　道具を持たせたいユニットを選んでください。"},
    {script_farewell, "誰とお別れする？", "お別れしたい妖怪を選んでください。"},
    {script_prepare, "準備する", "道具を持たせたいユニットを選んでください。"},
}};

const ModeText* TextsOf(int32_t mode) {
  for (const ModeText& texts : mode_texts) {
    if (texts.mode == mode) return &texts;
  }
  return nullptr;
}

std::string TitleOf(int32_t mode) {
  const ModeText* texts = TextsOf(mode);
  if (!texts) return {};
  // The party is never counted.
  return mode == party ? fmt::sprintf(sjis::from_utf8(texts->title), 0, 0) : sjis::from_utf8(texts->title);
}

std::string HelpOf(int32_t mode) {
  const ModeText* texts = TextsOf(mode);
  return texts ? sjis::from_utf8(texts->help) : std::string();
}

/// Nothing for a mode that lists nobody.
std::optional<int32_t> FilterOf(int32_t mode) {
  using namespace gamedata::unit_filter;
  // This range test relies on the modes from fusion_main to summon_level being consecutive, 1 to
  // 6. A new mode numbered between them would list the player's side without further ado.
  if (mode >= fusion_main && mode <= summon_level) return players_side;
  if (mode == prepare || mode == script_prepare) return players_side | present;
  if (mode == script_farewell) return players_side | outside_battle;
  return std::nullopt;
}

int32_t ModeOf(const CGameMenu& units) { return units.owner_data[camp_slot::mode]; }
int32_t MainOf(const CGameMenu& units) { return units.owner_data[camp_slot::first]; }
int32_t SubOf(const CGameMenu& units) { return units.owner_data[camp_slot::second]; }

std::shared_ptr<UnitPreview> PreviewOf(const CGameMenu& units) {
  // The pointer form of any_cast yields null instead of throwing while owner_state is empty, as it
  // is after OnUnitSelectDestroy. Callers therefore test the result before they use it.
  const auto* preview = std::any_cast<std::shared_ptr<UnitPreview>>(&units.owner_state);
  return preview ? *preview : nullptr;
}

void FillCampUnits(int32_t mode) {
  if (const std::optional<int32_t> filter = FilterOf(mode)) {
    CampUnits_Fill(*filter);
  } else {
    // Clearing keeps the units of the previous command from showing under a mode that has no
    // filter.
    CampUnits_Clear();
  }
}

bool IsChosen(const CGameMenu& units, int32_t unit_id) {
  const int32_t mode = ModeOf(units);
  return (mode == fusion_main || mode == fusion_sub) && (unit_id == MainOf(units) || unit_id == SubOf(units));
}

void AddUnitRows(CGameMenu& units, CMenuWindow& window) {
  const std::vector<int32_t>& list = CampUnits_List();
  if (list.empty()) {
    window.AddItem({.flags = camp_row::notice,
                    .text = "対象ユニットなし"_sjis,
                    .color = camp_colour::grey,
                    .value = camp_empty_id});
    window.AddItem(CampBackRow());
    // The notice is row 0 and the way back row 1, so the cursor starts on the row that can be
    // chosen.
    window.MoveCursorTo(window.ItemCount() - 1);
    return;
  }
  if (ModeOf(units) == summon_level) window.AddItem({.text = "　全員まとめて"_sjis, .value = all_units_id});
  for (const int32_t unit : list) {
    const std::string prefix = IsChosen(units, unit) ? camp_chosen_markup : "";
    window.AddItem(
        {.text = prefix + GameData_CocoonMark(unit) + GameData_GetUnitDetail(unit).info.full_name, .value = unit});
  }
  window.AddItem(CampBackRow());
  // The rows must all be in place before the cursor is put on the current unit and clamped to the
  // list.
  SelectCampRow(units, CampUnits_Current());
  ClampCampCursor(window);
}

// Choosing ----------------------------------------------------------------------------------------------------------

void ChooseFusionUnit(CGameMenu& units, CMenuWindow& window, int32_t unit_id, int32_t notice_row) {
  // The first choice opens no menu. It stores the main unit, turns this list into the sub unit's
  // list and resends the cursor event, so that help text and fusion result follow the new mode.
  if (ModeOf(units) == fusion_main) {
    units.owner_data[camp_slot::mode] = fusion_sub;
    units.owner_data[camp_slot::first] = unit_id;
    CampMenu_FillUnitList(false);
    ResendCursorMoved(window);
    PlayCampConfirm();
    return;
  }
  // A unit cannot be fused with itself; the refusal leaves the stored choices as they were.
  if (unit_id == MainOf(units)) {
    RefuseCampChoice(units, window, list_notice_row, "すでに選択済みです"_sjis);
    return;
  }
  // Stored before the refill so that IsChosen marks the rows of both units behind the skill
  // selection.
  units.owner_data[camp_slot::second] = unit_id;
  CampMenu_FillUnitList(false);
  CampMenu_OpenSkillSelect(&units, notice_row, MainOf(units), unit_id);
  PlayCampConfirm();
}

void ChooseUnit(CGameMenu& units, CMenuWindow& window, const CMenuWindowItem& row) {
  const int32_t unit = static_cast<int32_t>(row.value);
  const int32_t position = VisibleRowOf(window);
  const int32_t mode = ModeOf(units);
  switch (mode) {
    case fusion_main:
    // The notice row is worked out before the refill changes the list. The return skips the
    // highlight below, since `row` describes a row that the refill replaces.
    case fusion_sub: ChooseFusionUnit(units, window, unit, CampNoticeRow(window, list_notice_row)); return;
    // Every choice in this mode ends in the refusal, so no unit joins the party here.
    case party: RefuseCampChoice(units, window, list_notice_row, "これ以上お供にできません"_sjis); return;
    case renaming: CampMenu_InputName(&units, unit, -1, "", false); break;
    case farewell:
    case script_farewell: CampMenu_OpenFarewell(&units, mode, unit); break;
    case summon_level: CampMenu_OpenFixLevel(&units, unit, position); break;
    case prepare:
    case script_prepare: CampMenu_OpenPrepare(&units, mode, unit, position); break;
    default: return;
  }
  // Reached only by the modes that have opened a further menu; the row stays highlighted behind
  // it.
  PlayCampConfirm();
  units.HighlightItem(row);
}

bool OnUnitSelect(CMenuWindow& window, int32_t index, CGameMenu& units) {
  const CMenuWindowItem& row = window.GetItem(index);
  // The back row takes the same path as the cancel key, through camp_go_back to GoBack. That may
  // destroy the menu, so nothing is touched afterwards.
  if (row.value == camp_back_id) {
    PlayCampConfirm();
    window.CallCallback(camp_go_back);
    return true;
  }
  if (row.value == all_units_id) {
    // Unit 0 stands for all units in the call to the level menu.
    CampMenu_OpenFixLevel(&units, 0, VisibleRowOf(window));
    PlayCampConfirm();
    return false;
  }
  ChooseUnit(units, window, row);
  return false;
}

// The other events ----------------------------------------------------------------------------------------------------

bool GoBack(CMenuWindow& window, CGameMenu& units) {
  // Leaving depends on the mode. The sub unit's choice steps back to the main unit's, the script's
  // farewell first asks whether to give up, passing unit 0, and the others close the list.
  switch (ModeOf(units)) {
    case fusion_sub:
      units.owner_data[camp_slot::mode] = fusion_main;
      units.owner_data[camp_slot::first] = 0;
      CampMenu_FillUnitList(false);
      ResendCursorMoved(window);
      break;
    case script_farewell: CampMenu_OpenFarewell(&units, script_farewell, 0); break;
    default: DestroyGameMenu(&units); break;
  }
  return true;
}

void OnUnitCursor(const CMenuWindow& window, CGameMenu& units) {
  const CMenuWindowItem* row = window.FindItem(window.current);
  const intptr_t id = row ? row->value : camp_filler_id;
  // Rows without a positive id, such as the one for all units, leave page, status and current unit
  // on the last unit visited. Help text and fusion result are still updated.
  if (id > 0) {
    const int32_t unit = static_cast<int32_t>(id);
    units.Unhighlight();
    units.HighlightItemById(unit);
    CampMenu_FillPage(0, unit);
    CampMenu_FillStatus(unit);
    CampUnits_Find(unit);
  }
  CGameMenu* status = FindGameMenu("Status");
  if (!status) return;
  status->SetInfoText(HelpOf(ModeOf(units)));
  const int32_t shown = id > 0 ? static_cast<int32_t>(id) : 0;
  if (ModeOf(units) == fusion_main) CampMenu_ShowResultMix(shown, 0);
  // With main unit 12 and the cursor on unit 30 this shows the result of 12 and 30; on a row that
  // is no unit it passes 12 and 0.
  if (ModeOf(units) == fusion_sub) CampMenu_ShowResultMix(MainOf(units), shown);
}

void OnUnitFrame(CMenuWindow& window, const MenuEvent& event, const CGameMenu& units) {
  if (const auto preview = PreviewOf(units)) preview->clock += window.step;
  if (CGameMenu* status = FindGameMenu("Status")) status->CallCallback(window, event);
}

/// The chosen main and sub unit have a mark left of their rows.
void DrawChosenMarks(const CMenuWindow& window, const CGameMenu& units) {
  // The mark is a square as high as the row, ending one gap left of it. At scale 1 a row at x 100
  // with height 20 has its mark from 70 to 90.
  const int32_t gap = math::truncate(chosen_icon_gap * ScreenScale);
  for (int32_t index = 0; index < window.ItemCount(); ++index) {
    const intptr_t id = window.GetItem(index).value;
    // Both slots start at 0, so ids up to 0 are skipped before the comparison; otherwise a row
    // with id 0 would match an empty slot.
    if (id <= 0 || (id != MainOf(units) && id != SubOf(units))) continue;
    const auto row = window.GetItemRect(index);
    if (!row || row->height() <= 0) continue;
    DrawUserIcon({row->left - gap - row->height(), row->top, row->left - gap, row->bottom}, chosen_icon,
                 camp_colour::normal);
  }
}

void OnUnitSelectDestroy(CGameMenu& units) {
  // The clean-up must run once only, because the icons released below were acquired once in
  // CampMenu_SetUnit.
  if (!IsFirstDestroy(units)) return;
  const int32_t mode = ModeOf(units);
  if (mode == script_farewell || mode == script_prepare) SetCampResult(camp_closed_result);
  // The preview of a fusion also outlives a step back to the sub unit's choice.
  if (CGameMenu* mix = FindGameMenu("ResultMix")) DestroyGameMenu(mix);
  if (CGameMenu* money = FindGameMenu("Money")) DestroyGameMenu(money);
  UnitPreview_WaitForLoader();
  // The preview can go even when the wait ran out: the worker has its own copy of the path, and
  // its state is kept outside the preview object.
  units.owner_state.reset();
  ReleaseCampIcons();
}

bool OnUnitEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& units) {
  if (event.code == camp_go_back) return GoBack(window, units);
  switch (event.code) {
    // event.value is used as a row index only after IsCampSelection has accepted the event.
    case MenuCode::Confirm: return IsCampSelection(window, event) && OnUnitSelect(window, event.value, units);
    case MenuCode::Cancel:
      PlayCampCancel();
      window.CallCallback(camp_go_back);
      return true;
    case MenuCode::CursorMoved: OnUnitCursor(window, units); return false;
    case MenuCode::Frame: OnUnitFrame(window, event, units); return false;
    case MenuCode::AfterDraw: DrawChosenMarks(window, units); return false;
    case MenuCode::Overlay:
      // Drawing also drives the loading, since UnitPreview::Draw starts the worker and takes its
      // result. It follows the current unit, so the figure stays while the cursor is on a row that
      // is no unit.
      if (const auto preview = PreviewOf(units)) preview->Draw(CampUnits_Current());
      return false;
    case MenuCode::Destroy: OnUnitSelectDestroy(units); return false;
    default: return false;
  }
}

}  // namespace

CGameMenu* CampMenu_SetUnit(CGameMenu* parent, int32_t mode) {
  // The screens find it by its name, so a second one would leave them unable to tell the two apart.
  if (CGameMenu* open = FindGameMenu("UnitSelect")) DestroyGameMenu(open);
  // Acquired after an older list is gone, whose own destruction releases its icons, and before the
  // new rows are filled.
  AcquireCampIcons();
  CGameMenu* units = CGameMenu::Create(parent);
  units->name = "UnitSelect";
  // Mode, main unit, sub unit and a spare slot; they must be set before CampMenu_FillUnitList
  // reads them.
  units->owner_data = {mode, 0, 0, 0};
  units->owner_state = std::make_shared<UnitPreview>();
  if (!units->Build({.title = std::string(), .x = 2, .y = 5, .width = 9, .rows = 11}, OnUnitEvent)) return units;
  SetCampLevel(*units, camp_list_level);
  CampMenu_FillUnitList(true);
  // A fusion enters through fusion_main, and the window opened here then serves both of its steps.
  if (mode == fusion_main) CampMenu_OpenResultMix();
  CampMenu_OpenUnitMoney();
  units->SetCurrentColumn(0);
  return units;
}

void CampMenu_FillUnitList(bool first_time) {
  // The reference keeps the menu object valid through the calls below, even if one of them
  // destroys the menu.
  const Ref<CGameMenu> units(FindGameMenu("UnitSelect"));
  if (!units || !units->ColumnWindow(0)) return;
  FillCampUnits(ModeOf(*units));
  if (first_time) {
    const std::vector<int32_t>& list = CampUnits_List();
    // An empty list opens the status view for unit 0.
    const int32_t shown = list.empty() ? 0 : list.front();
    CampUnits_Find(shown);
    CampMenu_OpenStatusView(units.get(), false, shown);
  } else {
    // The list has just been refilled, so the current unit is looked up again before page and
    // status are filled from it.
    CampUnits_Find(CampUnits_Current());
    CampMenu_FillPage(0, CampUnits_Current());
    CampMenu_FillStatus(CampUnits_Current());
  }
  CMenuWindow* window = units->ColumnWindow(0);
  // Window and menu are checked again because the status calls above may have closed them; the
  // rows are touched only if both are still there.
  if (!IsGameMenuLive(units.get()) || !window) return;
  units->SetWindowItemText(TitleOf(ModeOf(*units)), 0);
  units->Unhighlight();
  window->ClearItems();
  AddUnitRows(*units, *window);
}
