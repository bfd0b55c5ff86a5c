#include "app/wiring.h"

#include "app/dialogs/launcher/launcher.h"
#include "app/dialogs/settings/settings_dialog.h"
#include "app/dialogs/support.h"
#include "app/dialogs/variable_viewer.h"
#include "app/disguise/boss_key.h"
#include "app/frame/frame_step.h"
#include "app/hooks.h"
#include "app/online/news.h"
#include "app/online/screenshot_dialog.h"
#include "app/online/update_check.h"
#include "app/window/screen_mode.h"
#include "base/screen/frame_control.h"
#include "battle/port/port.h"
#include "battle/unit/logical.h"
#include "battle/unit/units.h"
#include "bindings/hooks.h"
#include "bindings/script_api.h"
#include "camp/queries/game_queries.h"
#include "camp/queries/running_battle.h"
#include "camp/queries/unit_records.h"
#include "frontend/flows/restart_quit.h"
#include "frontend/flows/save_load.h"
#include "frontend/overlay/overlay_stack.h"
#include "frontend/saves/save_screen.h"
#include "frontend/system/system_menu.h"
#include "frontend/title/extras_flags.h"
#include "gamedata/script/game_reset.h"
#include "gamedata/script/user_data_global.h"
#include "scenario/hooks.h"
#include "scenario/process/script_process.h"
#include "scenario/save/snapshot.h"
#include "script/stack/scripts.h"

namespace {

void WireShell() {
  FrameStepHook = FrameStep;
  ChangeScreenModeHook = ChangeScreenMode;
}

void WireScripts() {
  OpenScriptApiHook = OpenScriptApi;
  BindUserDataHook = BindUserDataFunction;
  StartScriptProcessHook = [] { StartProcess<CScriptProcess>(); };
}

void WireSaves() {
  WindowButtonHooks.OnSaveLoadCommand = [](uint32_t command, int mode) {
    OnSaveLoadCommand(command, static_cast<SlotMode>(mode));
  };
  WindowButtonHooks.OpenSaveMenu = [] { OpenSaveMenu(false); };
  WindowButtonHooks.OpenLoadMenu = [] { OpenLoadMenu(); };
  bindings::OpenSaveMenuHook = OpenSaveMenu;
  bindings::OpenLoadMenuHook = OpenLoadMenu;
}

void WireFrontEnd() {
  FrontEndHooks.RestartFlow = RestartFlow;
  FrontEndHooks.QuitFlow = QuitFlow;
  FrontEndHooks.CanOpenSystemMenu = CanOpenSystemMenu;
  FrontEndHooks.ToggleSystemMenu = ToggleSystemMenu;
  FrontEndHooks.IsMessageBoxOpen = IsMessageBoxOpen;
  FrontEndHooks.IsEndMessageBoxOpen = IsEndMessageBoxOpen;
  FrontEndHooks.IsSaveLoadMenuOpen = IsSaveLoadMenuOpen;
  IsOverlayMenuOpenHook = IsOverlayMenuOpen;
  IsSaveLoadMenuOpenHook = IsSaveLoadMenuOpen;
  CloseAllOverlayMenusHook = CloseAllOverlayMenus;
  WindowButtonHooks.CanOpenSystemMenu = CanOpenSystemMenu;
  WindowButtonHooks.ToggleSystemMenu = ToggleSystemMenu;
  WindowButtonHooks.CloseOverlayMenus = [] { return CloseOverlayMenus(0); };
  bindings::SetMeFlagHook = SetMeFlag;
}

void WireDisguise() {
  DisguiseHooks.IsDisguiseAllowed = IsDisguiseAllowed;
  DisguiseHooks.StartDisguise = StartDisguise;
  DisguiseHooks.KeepsWindowHidden = [] { return ActiveDisguise() && ActiveDisguise()->KeepsWindowHidden(); };
  DisguiseHooks.OnMessage = [](const platform::Message& message) { return ActiveDisguise()->OnMessage(message); };
  DisguiseHooks.ConfirmQuit = [] {
    return ActiveDisguise()->ConfirmQuit() ? CloseAnswer::QuitNow : CloseAnswer::Refused;
  };
  DisguiseHooks.Present = [] { return ActiveDisguise()->Present(); };
  DisguiseHooks.Remove = RemoveDisguise;
}

/// The camp's queries about the units of the running battle, answered from their battle snapshots.
class RunningBattle final : public gamedata::running_battle_t {
 public:
  using unit_t = velmo::battle::unit::unit_t;

  std::shared_ptr<unit_t> find_unit(int32_t unit_id, const char* operation) override {
    return velmo::battle::port::find_unit(unit_id, operation);
  }

  std::vector<int32_t> units(int32_t filter, const char* operation) override {
    std::vector<int32_t> ids;
    velmo::battle::port::for_each_queried_unit(
        [&](const std::shared_ptr<unit_t>& unit) {
          if (Selects(filter, *unit)) ids.push_back(static_cast<int32_t>(unit->battle_id));
        },
        operation);
    return ids;
  }

  bool select_unit(int32_t unit_id, const char* operation) override {
    return velmo::battle::port::select_unit(unit_id, operation);
  }

  gamedata::unit_info_t info(const unit_t& unit) override {
    gamedata::unit_info_t info = gamedata::player_unit_info(*unit.data);
    const auto& logical = Snapshot(unit);
    info.unit_id = static_cast<int32_t>(unit.battle_id);
    info.level = logical.level;
    info.shown_level = logical.shown_level;
    info.base_level = logical.base_level;
    if (unit.side != velmo::battle::unit::side::player) info.flags |= gamedata::unit_info_t::other_side_flag;
    return info;
  }

  gamedata::unit_detail_t detail(const unit_t& unit) override {
    gamedata::unit_detail_t detail = gamedata::player_unit_detail(*unit.data);
    detail.info = info(unit);
    const auto& logical = Snapshot(unit);
    detail.hp = static_cast<int32_t>(logical.current.hp);
    detail.sp = static_cast<int32_t>(logical.current.mp);
    detail.hp_max = static_cast<int32_t>(logical.stats.hp);
    detail.sp_max = static_cast<int32_t>(logical.stats.mp);
    return detail;
  }

  gamedata::appearance_t appearance(const unit_t& unit) override {
    if (!unit.appearance) return {};
    const int32_t figure = unit.appearance->image_no;
    return {fmt::sprintf("unit\\ch%03d", std::abs(int64_t{figure})), figure < 0, unit.appearance->image_scale};
  }

  std::vector<int32_t> skills(const unit_t& unit) override {
    std::vector<int32_t> ids;
    for (const auto& skill : Snapshot(unit).command_list()) ids.push_back(skill.skill->id);
    return ids;
  }

  const velmo::has_vital_t& vitals(const unit_t& unit) override { return Snapshot(unit); }
  int32_t race(const unit_t& unit) override { return unit.unit_id; }
  int32_t level(const unit_t& unit) override { return Snapshot(unit).level; }
  int32_t base_level(const unit_t& unit) override { return Snapshot(unit).base_level; }
  velmo::unit_dat_ptr player_unit(const unit_t& unit) override { return unit.data; }
  std::vector<int32_t> carried_items(const unit_t& unit) override { return unit.data->items(); }
  int32_t carry_capacity(const unit_t& unit) override { return unit.data->capacity(); }

 private:
  /// Kept until the next query, so that a reference to its vitals stays good.
  const velmo::battle::unit::logical_t& Snapshot(const unit_t& unit) {
    kept_ = const_cast<unit_t&>(unit).logical();
    return *kept_;
  }

  static bool Pair(int32_t filter, int32_t first, int32_t second, bool is_first) {
    return filter & (is_first ? first : second);
  }

  static bool Selects(int32_t filter, const unit_t& unit) {
    namespace bit = gamedata::unit_filter;
    using namespace velmo::battle::unit;
    const bool main = unit.flags & flag::main_party;
    const bool player_side = unit.side == side::player;
    return Pair(filter, bit::main, bit::not_main, main) &&
           Pair(filter, bit::not_obscure, bit::obscure, !(unit.flags & flag::anonymous)) &&
           Pair(filter, bit::present, bit::absent, unit.data->is_present()) &&
           Pair(filter, bit::players_side, bit::other_side, player_side) &&
           Pair(filter, bit::player_not_main, bit::not_player_not_main, player_side && !main) &&
           (filter & bit::in_battle);
  }

  std::shared_ptr<velmo::battle::unit::logical_t> kept_;
};

void WireBattle() {
  static RunningBattle running_battle;
  gamedata::RunningBattleHook = []() -> gamedata::running_battle_t* {
    return velmo::battle::port::find_battle() ? &running_battle : nullptr;
  };
  velmo::battle::port::TerminateBattleHook = velmo::battle::port::terminate_quietly;
  IsBattleUnreadyHook = [] { return !velmo::battle::port::shown_or_absent(); };
  DialogHooks.IsBattleRunning = [] { return velmo::battle::port::find_battle() != nullptr; };
}

}  // namespace

void WireFloors() {
  WireShell();
  WireScripts();
  WireSaves();
  WireFrontEnd();
  WireBattle();
}

void WireDialogs() {
  DialogHooks.ShowUncleanExitNotice = [] { return !ShowUncleanExitNotice(); };
  DialogHooks.ShowLauncher = [] { return !ShowLauncher(); };
  DialogHooks.ShowSettings = OpenSettingsDialog;
  DialogHooks.SendSupportMail = SendSupportMail;
  DialogHooks.CheckForUpdate = CheckForUpdate;
  DialogHooks.PostScreenshot = ShowPostScreenshotDialog;
  DialogHooks.RequestNewsPage = RequestNewsPage;
  OpenVariableViewerHook = OpenVariableViewer;
  RefreshVariableViewerHook = RefreshVariableViewer;
  IsVariableViewerActiveHook = IsVariableViewerActive;
  WireDisguise();
}
