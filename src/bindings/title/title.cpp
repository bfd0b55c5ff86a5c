// The title screen and its extras: data files, items, pages, entry menus and the flags of what has been unlocked.

#include <string>

#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "bindings/families.h"
#include "frontend/title/extras_flags.h"
#include "frontend/title/title_items.h"
#include "frontend/title/title_process.h"
#include "frontend/title/title_tables.h"
#include "platform/host/host.h"
#include "scenario/choice/replay_state.h"
#include "scenario/picture/capture.h"
#include "script/variables/variables.h"

namespace bindings {
namespace {

constexpr double title_input_delay = 0.01;
constexpr int32_t title_layer_priority = 0;

/// Logs `error` when `loaded` is false, and answers it.
bool Logged(bool loaded, const char* error) {
  if (!loaded) LogPrintf("%s", error);
  return loaded;
}

/// The window hears a move of the mouse, so that what lies under the pointer shows at once.
void NudgePointer() { platform::host().window().warp_pointer(platform::host().input().pointer()); }

// The running process is released before the data is replaced. The new TitleData starts afresh, so
// a script calls this before it adds items; until TitleScreen exists, the functions here that need
// it do nothing.
void InitTitle() {
  ReleaseTitleProcess();
  TitleScreen = std::make_unique<TitleData>();
}

// Does nothing while a title process already runs, so a repeated call can't start a second one or
// wipe its result.
void ExecTitle() {
  if (TitleProcess()) return;
  StartProcess<CTitleProcess>();
  if (!TitleScreen) return;
  TitleScreen->exit_requested = false;  // Asked of the title that has gone.
  // Cleared at the start, so that a script can't take the choice made in an earlier title for a
  // new one.
  SetVar("Result", 0);
  NudgePointer();
}

// Wakes the title: the process updates and draws again, and input is held back by
// title_input_delay. The process and the data are tested separately, since either can exist
// without the other.
void ActiveMouse() {
  NudgePointer();
  if (CTitleProcess* process = TitleProcess()) process->updates = process->renders = true;
  if (TitleScreen) TitleScreen->input_delay = title_input_delay;
}

// The title is drawn before the layer is created, and the order matters if the layer is to show
// its current state. Without a process only the layer is made.
void CaptureTitle() {
  if (CTitleProcess* process = TitleProcess()) process->Draw();
  CreateLayer("title", std::nullopt, 1, title_layer_priority);
}

void AddTitleItem(std::string_view layout, int32_t number, std::string_view extra) {
  if (!TitleScreen) return;
  // A negative number means that none is given, and both texts are then formatted without one.
  const auto given = number >= 0 ? std::optional(number) : std::nullopt;
  const std::string layout_name = FormatTitleText(layout, given), extra_name = FormatTitleText(extra, given);
  if (!AddTitleItems(layout_name, extra_name)) LogPrintf("Title: AddItem error.");
}

// Null and empty texts both leave their entry unset, but the others keep their places: "A", "",
// "B" fill entries 0 and 2. The pointer is tested before its first character is read.
void MeMenu(int32_t item, std::array<const char*, 8> texts) {
  std::array<std::optional<std::string>, 8> entries;
  for (size_t k = 0; k < texts.size(); ++k) {
    if (texts[k] && *texts[k]) entries[k] = texts[k];
  }
  OpenExtrasMenu(item, entries);
}

void BindDataFiles(Module& module) {
  module.Function("LoadTitleScranbleData", [](std::string_view name) {
    return Logged(LoadScranbleCode(name), "Title: LoadScranbleCode error.");
  });
  module.Function("LoadTitleNameData",
                  [](std::string_view name) { return Logged(LoadTitleNames(name), "Title: LoadName error."); });
  module.Function("LoadTitleBalloonData",
                  [](std::string_view name) { return Logged(LoadTitleBalloons(name), "Title: LoadBalloon error."); });
  module.Function("LoadTitlePageData",
                  [](std::string_view name) { return Logged(LoadTitlePages(name), "Title: LoadPage error."); });
  // Unlike the other loaders, this one takes a number, from which the path of a save file is made.
  module.Function("LoadTitleFlagData", [](int32_t number) {
    return Logged(LoadExtrasFlags(GetResourcePath(ResourceKey::Save, number)), "Title: LoadFlag error.");
  });
}

void BindTitleProcess(Module& module) {
  module.Function("InitTitle", InitTitle);
  module.Function("_ExecTitle", ExecTitle);
  // Only asks the title to end. ExecTitle clears the request again when it starts a new process.
  module.Function("ExitTitle", [] {
    if (TitleScreen) TitleScreen->exit_requested = true;
  });
  module.Function("CaptureTitle", CaptureTitle);
  module.Function("InitMouse", [] {
    if (TitleScreen) TitleScreen->ResetMouse();
  });
  module.Function("ActiveMouse", ActiveMouse);
  // Notes how many items there are before a batch is added, so that the new ones can be told from
  // the old. Scripts call this first, then _AddTitleItem for each item, then EndAddTitleItem.
  module.Function("BeginAddTitleItem", [] {
    if (TitleScreen) TitleScreen->count_at_begin = TitleScreen->items.size();
  });
  module.Function("_AddTitleItem", AddTitleItem);
  module.Function("EndAddTitleItem", [] {
    if (TitleScreen) EndAddTitleItems();
  });
}

void BindExtras(Module& module) {
  // Accepts the call and does nothing, so scripts that make it keep running.
  module.Function("CaptureVisual", [](int32_t) {});
  // Only the item number is used; the three texts are accepted so that the script's call still
  // matches.
  module.Function("_CallVisual",
                  [](int32_t item, std::string_view, std::string_view, std::string_view) { CallTitleVisual(item); });
  module.Function("_MeMenu", MeMenu);
  module.Function("_MeCall", [](int32_t k, std::string label) { CallExtras(k, label); });
  module.Function("GetSave99Flag", [](int32_t index) { return int32_t{GetExtrasFlag(index)}; });
  // A flag is one byte, so only the low eight bits are passed on: 256 becomes 0 and -1 becomes
  // 255.
  module.Function("SetSave99Flag",
                  [](int32_t index, int32_t value) { SetExtrasFlag(index, static_cast<uint8_t>(value & 0xFF)); });
  module.Function("CheckFlag", [](std::string_view name) { return FindFlag(name); });
}

void BindTitlePages(Module& module) {
  module.Function("SetTitleMode", [](int32_t mode) { Titles.mode = mode; });
  module.Function("GetTitleMode", [] { return Titles.mode; });
  module.Function("SetTitlePageMax", SetTitlePageCount);
  module.Function("SetTitlePage", SetTitlePage);
  module.Function("GetTitlePage", GetTitlePage);
  module.Function("NextTitlePage", [] { TurnTitlePage(1); });
  module.Function("BackTitlePage", [] { TurnTitlePage(-1); });
  // Leaves a request for the replay to stop; nothing is interrupted within the call itself.
  module.Function("InterruptSkip", [] { Replay.stop_requested = true; });
}

}  // namespace

void BindTitle(Module& module) {
  BindDataFiles(module);
  BindTitleProcess(module);
  BindExtras(module);
  BindTitlePages(module);
}

}  // namespace bindings
