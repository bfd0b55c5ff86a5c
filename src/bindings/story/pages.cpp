// Pages, and the other things that a script waits for.

#include <algorithm>

#include "base/settings/options.h"
#include "base/time/timer.h"
#include "bindings/families.h"
#include "platform/math/convert.h"
#include "scenario/choice/replay_state.h"
#include "scenario/message/fade.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/page_layout.h"
#include "scenario/message/text/reveal.h"
#include "scenario/message/voice_list.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/process/cancel_label.h"
#include "scenario/process/scene_waits.h"
#include "scenario/record/read_text.h"
#include "scenario/save/snapshot.h"
#include "scenario/skip/indicator.h"
#include "script/stack/scripts.h"

namespace bindings {
namespace {

constexpr double milliseconds_per_second = 1000;
// Kept above zero, because StrictWait treats a deadline of exactly 0 as a wait to be cut short at
// once.
constexpr double skipped_strict_wait = 0.0001;

/// What `_wait` answers about a picture.
enum class PictureState { Missing = 0, Resting = 1, Moving = 2 };

uint32_t Milliseconds(double seconds) { return math::saturate<uint32_t>(seconds * milliseconds_per_second); }

/// Until the page's last glyph appears.
uint32_t RevealTime() { return Milliseconds(RevealEnd() - RevealDelay()); }

/// The script process lets a voice finish before it counts.
uint32_t AutoModeWait() {
  // While the first voice plays, the reveal time and PageAutoWait are left out and only the
  // interval counts.
  if (!VoiceList.sounds.empty() && VoiceList.sounds.front()->IsPlaying()) return MsgAutoInterval;
  // Without a playing voice the longer of two waits wins. With a reveal of 1200, an interval of
  // 800 and a PageAutoWait of 1500 the result is 2000; with MsgAutoNoVoiceToSkip on, the first
  // wait drops to 0 and the result is 1500.
  return std::max(MsgAutoNoVoiceToSkip ? 0 : RevealTime() + MsgAutoInterval, PageAutoWait);
}

// Closes the page that the earlier text and name calls have built up, and sets how long it stays.
// A positive `seconds` takes precedence over auto mode; with neither, the wait time stays as
// StartPageWait left it.
void StartPage(int32_t number, double seconds, bool mark_read) {
  ++SinceSavePoint.pages;
  if (mark_read) MarkTextRead(GetScriptFileFromTop(0).value_or(""), number);
  // The texts are flushed before the waits below are worked out, since RevealTime depends on what
  // is on the page.
  FlushPageTexts();
  MarkSnapshotPoint();
  VoiceList.cut = true;
  // A name holds for one page, so a script has to give it again before the next one.
  CurrentSlot().pending_name.clear();

  StartPageWait();
  if (seconds > 0) {
    SceneWaits.page_auto_time = seconds;
    SceneWaits.wait_time = RevealTime() + Milliseconds(seconds);
  } else if (SystemFlags.auto_mode) {
    SceneWaits.wait_time = AutoModeWait();
  }
  ShowMessageWindowNow();
  SetIndicatorVisible(!SystemFlags.message_input_off && CurrentSlot().line_counter > 0);
}

void HideWindowsToWait() {
  HideMessageWindows(true);
  SetIndicatorVisible(false);
}

/// Without effects, and in a replay, nothing is waited for.
double EffectiveTime(double time) { return AdvEffectEnable && !Replay.running ? time : 0; }

// A layer hides a sprite of the same name. Either one counts as moving for as long as it has
// commands left to run.
PictureState StateOfPicture(std::string_view name) {
  const auto state = [](const auto& picture) {
    return picture.commands.empty() ? PictureState::Resting : PictureState::Moving;
  };
  if (const CLayer* layer = FindLayer(name)) return state(*layer);
  const CSprite* sprite = FindSprite(name);
  return sprite ? state(*sprite) : PictureState::Missing;
}

// Given a picture, this only reports its state and ignores `seconds`, so a script has to ask again
// until the answer is no longer Moving. Without a picture it sets the wait time and answers
// Missing, which is 0.
PictureState Wait(std::string_view picture, double seconds, bool hold_snapshot) {
  if (hold_snapshot) HoldSnapshot();
  HideWindowsToWait();
  if (!picture.empty()) return StateOfPicture(picture);

  // Skipping is tested first and still waits one millisecond, even where EffectiveTime would give
  // 0.
  SceneWaits.wait_time = SystemFlags.skip_running ? 1 : Milliseconds(EffectiveTime(seconds));
  if (Replay.running) Replay.effect_time += SceneWaits.wait_time / milliseconds_per_second;
  return PictureState::Missing;
}

// The deadline is a moment on the GetAppTime clock, not a length of time. It becomes 0 in a
// replay, or with effects off unless the player is skipping.
void StrictWait(double deadline, bool interruptible) {
  HideWindowsToWait();
  const bool skipped = SystemFlags.skip_running && !Replay.running;
  SceneWaits.strict_deadline = skipped ? GetAppTime() + skipped_strict_wait : std::max(0.0, EffectiveTime(deadline));
  StrictWaitState = interruptible ? WaitState::Interruptible : WaitState::None;
  // This comes after StrictWaitState is set, so that the assignment can't overwrite what the cut
  // does to it.
  if (SceneWaits.strict_deadline == 0) CutStrictWaitShort();
}

}  // namespace

void BindPages(Module& module) {
  module.Function("_page", StartPage);
  module.Function("_wait", Wait);
  module.Function("_strict_wait", StrictWait);
  module.Function("_SetCancelLabel", SetCancelLabel);
  module.Function("_GetCancelLabel", GetCancelLabel);
  module.Function("_IsCancelInput", IsCancelInput);
}

}  // namespace bindings
