/*
 * Opens, runs and closes the menu with Save, Load, Title, Quit and Back. An open menu is a pair:
 * CSystemMenu, the overlay that holds the rows and acts on the choice, and toplevel_t, the process
 * that shows a darkened copy of the scene. ToggleSystemMenu pushes the overlay and then calls
 * Open, which starts the process; OnClose takes down the rows and the process together.
 */
#include "frontend/system/system_menu.h"

#include <algorithm>
#include <memory>

#include "base/process/process_stack.h"
#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/state/drawing_states.h"
#include "device/sound/system_sounds.h"
#include "frontend/flows/restart_quit.h"
#include "frontend/overlay/front_menu.h"
#include "frontend/overlay/overlay_stack.h"
#include "frontend/saves/save_screen.h"
#include "platform/gfx/scoped.h"
#include "platform/math/convert.h"
#include "scenario/process/scene_access.h"
#include "scenario/save/save_record.h"
#include "script/state/system_flags.h"

namespace {

using menu2::CMenu2;
using menu2::GridT;

constexpr double darken_time = 0.2;
constexpr double darkest = 0.35;  ///< How much of the scene's light is left.
constexpr uint32_t heading_colour = 0xFFFFD070;

// These values travel in the rows: ChoiceRow stores one, and the menu's callback casts it back for
// Choose.
enum Entry : intptr_t { entry_save = 1, entry_load, entry_title, entry_quit, entry_back };

class CSystemMenu final : public COverlayMenu {
 public:
  CSystemMenu() : COverlayMenu(OverlayKind::SystemMenu) {}

  void Open() {
    process_ = StartProcess<toplevel_t>();
    menu_ = MakeFrontMenu([this](CMenu2& menu, bool decided, std::optional<GridT> cell, bool) {
      // Cancelling, or deciding with no cell, leaves no item and is treated as Back. The callback
      // holds a bare this, so the rows must not be used after this object is gone.
      const menu2::CMenu2Item* item = decided && cell ? menu.GetItem(*cell) : nullptr;
      Choose(item ? static_cast<Entry>(item->value) : entry_back);
    });
    menu_->Items().push_back(TextRow("Menu", heading_colour));
    const auto add = [this](const char* label, Entry entry, bool enabled) {
      menu_->Items().push_back(ChoiceRow(label, entry, enabled));
    };
    // Two conditions must hold: the script's permission and a point in the story to save from.
    add("  Save  ", entry_save, SystemFlags.save_allowed && HasSavePoint());
    add("  Load  ", entry_load, SystemFlags.load_allowed);
    add("  Title  ", entry_title, SystemFlags.title_allowed);
    add("  Quit  ", entry_quit, true);
    add("  Back  ", entry_back, true);
    // The heading is the first row, so the cursor starts on the one after it, Save.
    menu_->SetCursor({0, 1});
  }

  void OnClose(int) override {
    menu_.reset();
    // The pointer is cleared before the release, so a second close finds nothing left to release.
    if (toplevel_t* process = std::exchange(process_, nullptr)) process->Release();
  }

 private:
  void Choose(Entry entry) {
    switch (entry) {
      // Save and Load leave this menu open beneath their screens; only Back closes it from here.
      // The argument makes the save screen go once it has saved.
      case entry_save: PlaySystemSound(SystemSound::Confirm); return void(OpenSaveMenu(true));
      case entry_load: PlaySystemSound(SystemSound::Confirm); return void(OpenLoadMenu());
      case entry_title: return RestartFlow();
      case entry_quit: return QuitFlow();
      default: PlaySystemSound(SystemSound::Cancel); CloseOverlayMenu(*this);
    }
  }

  toplevel_t* process_ = nullptr;
  std::shared_ptr<CMenu2> menu_;
};

/// The title and the staff roll have no story to pause.
bool GameAllowsMenu() { return SystemMenuAllowed && !IsTopProcess("Title") && !IsTopProcess("Staffroll"); }

}  // namespace

toplevel_t::toplevel_t() : CProcess(std::string(system_menu_process_name)) {}

int toplevel_t::Update(double) { return 1; }

/// The first draw copies the scene below; later ones show that copy, growing darker.
int toplevel_t::Draw() {
  // Tried again on each draw until it succeeds. Until then nothing is drawn here.
  if (!snapshot_) TakeSnapshot();
  if (!snapshot_) return 1;
  const velmo::graphic::flat_state_t flat;
  snapshot_->Draw();
  // Grows evenly to 0.65 and stays there. After 0.1 seconds it is 0.325, an alpha of 82; from 0.2
  // seconds on the alpha is 165.
  const double darkness = (1 - darkest) * std::min(shown_ / darken_time, 1.0);
  const gfx::Scoped blend(D3D_State().blend, {.enabled = true, .color = gfx::alpha_blending});
  D3D_ColorFillRect(std::nullopt, argb::pack(static_cast<uint32_t>(math::truncate(255 * darkness)), 0, 0, 0));
  return 1;
}

// Has the process beneath draw itself into the back buffer, then copies that into a texture of the
// same size. This works only while this process is the topmost, since the one beneath is found by
// counting from the top.
void toplevel_t::TakeSnapshot() {
  CProcess* below = GetProcessFromTop(1);
  gfx::Device* device = D3D_Device();
  if (!below || !device || GetTopProcess() != this) return;
  {
    const CProcess::CallScope scope(*below);
    below->Draw();
  }
  const math::Size size{ScreenWidth, ScreenHeight};
  Ref<D3DPlane> plane = D3D_CreateTexturePlane(size);
  if (!plane || !plane->Texture() || !plane->Texture()->Texture()) return;
  const math::Rect whole = math::Rect::at({}, size);
  // Source and target rectangles are equal, so the copy is pixel for pixel and point filtering
  // loses nothing.
  if (failed(device->copy(*device->back_buffer(), whole, *plane->Texture()->Texture(), whole, gfx::Filter::Point))) {
    return;
  }
  // The plane lives as long as this process, which it times for the darkening.
  plane->update_callback = [this](D3DPlane&, double step) {
    shown_ += step;
    return true;
  };
  // Assigned last, so any failure above leaves snapshot_ empty and the next draw starts again.
  snapshot_ = std::move(plane);
}

bool IsSystemMenuOpen() { return IsOverlayOpen(OverlayKind::SystemMenu); }

// The last test looks for the process itself, so a new menu is also refused while an earlier one's
// process is still found by name, even with its overlay closed.
bool CanOpenSystemMenu() {
  return GameAllowsMenu() && !IsMessageBoxOpen() && !IsSaveLoadMenuOpen() && !IsSystemMenuOpen() &&
         FindProcessByName(system_menu_process_name) == nullptr;
}

bool ToggleSystemMenu() {
  if (IsSystemMenuOpen()) {
    // Save and load screens may lie over the menu. They are closed through their own functions,
    // until neither has anything left to close, before the remaining overlays go.
    while (CloseSaveMenu() || CloseLoadMenu()) {
    }
    CloseOverlayMenus(0);
    return false;
  }
  if (!CanOpenSystemMenu()) return false;
  auto menu = std::make_shared<CSystemMenu>();
  PushOverlayMenu(menu);
  menu->Open();
  return true;
}
