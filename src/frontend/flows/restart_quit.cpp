/*
 * Asks the player before the game is left, and acts only on a yes. A return to the title closes
 * the overlays and sets a flag; a quit starts a countdown as long as the voice and then posts a
 * message to the window. The countdown's existence also marks a quit under way, which blocks a
 * second one until it is forgotten.
 */
#include "frontend/flows/restart_quit.h"

#include <memory>

#include "base/screen/window_messages.h"
#include "device/sound/system_sounds.h"
#include "frontend/flows/script_hooks.h"
#include "frontend/overlay/message_box.h"
#include "frontend/overlay/overlay_stack.h"
#include "menu/menu2/widget/advancable.h"
#include "scenario/voice/voice_player.h"
#include "script/state/scene_state.h"
#include "script/state/system_flags.h"

namespace {

/// Counts the voice's time down, and then has the window quit.
class CQuitCountdown final : public menu2::CAdvancable {
 public:
  explicit CQuitCountdown(double seconds) : remaining_(seconds) {}

  // A voice of 1 s with steps of 0.5 s posts at the second step. `posted_` keeps later steps from
  // posting again, as the countdown lives on.
  void Advance(double step) override {
    remaining_ -= step;
    if (remaining_ > 0 || posted_) return;
    posted_ = true;
    MainWindow().post({message_id::quit_now});
  }

 private:
  double remaining_;
  bool posted_ = false;
};

std::unique_ptr<CQuitCountdown> QuitCountdown;

}  // namespace

void RestartFlow() {
  if (!SystemFlags.title_allowed || IsMessageBoxOpen()) return PlaySystemSound(SystemSound::Refuse);
  CallScriptHook("pre_restart");
  AskOverlayQuestion("Return to the title?/What has not been saved will be lost.", [](bool yes) {
    if (!yes) return;
    CloseAllOverlayMenus();
    // The script process restarts the scenario when its update comes, outside any menu's call.
    RestartRequested = true;
  });
}

void QuitFlow() {
  // Only another quit stands in the way: an ordinary message box does not.
  if (IsEndMessageBoxOpen() || QuitCountdown) return;
  CallScriptHook("pre_quit");
  AskOverlayQuestion(
      "Quit the game?",
      [](bool yes) {
        if (yes) QuitCountdown = std::make_unique<CQuitCountdown>(GetVoiceTime(std::nullopt));
      },
      OverlayKind::EndMessageBox);
}

void ForgetQuitFlow() { QuitCountdown = nullptr; }
