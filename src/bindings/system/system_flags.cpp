/*
 * Gives scripts a set of numbered switches to read and write. A number is an index into one
 * constant table, whose entries pair a getter with a setter. Templates build most entries from a
 * member of SystemFlags or from a player setting, and some run an extra step just before the
 * write. The two bound functions check the number and then call through the table, so adding a
 * switch means adding an entry at its end.
 */
#include "script/state/system_flags.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "base/screen/frame_control.h"
#include "base/settings/options.h"
#include "base/time/timer.h"
#include "bindings/families.h"
#include "bindings/hooks.h"
#include "scenario/message/message_window.h"
#include "scenario/message/slot.h"
#include "scenario/skip/reading_modes.h"

namespace bindings {
namespace {

/// How scripts read and write one flag. A write answers whether the flag was on.
struct Flag {
  bool (*get)();
  // An entry that gives only a getter is read-only: a write changes nothing and answers false.
  // Flags 7, 15 and 22 work this way.
  bool (*set)(bool on) = [](bool) { return false; };
};

void NothingElse(bool) {}

/// A plain switch. `Prepare` runs before it is written, and sees the old state.
template <bool SystemFlagSet::*Switch, void Prepare(bool on) = NothingElse>
constexpr Flag stored{[] { return SystemFlags.*Switch; },
                      [](bool on) {
                        // Taken before Prepare runs, so the answer is right even if Prepare
                        // changes this switch itself.
                        const bool was_on = SystemFlags.*Switch;
                        Prepare(on);
                        SystemFlags.*Switch = on;
                        return was_on;
                      }};

// For settings kept as whole numbers, where exactly 1 means on: a stored 2 reads as off. A write
// stores 1 or 0.
template <int32_t& Setting>
constexpr Flag setting{[] { return Setting == 1; }, [](bool on) { return std::exchange(Setting, on) == 1; }};

/// A script can only ask to skip, as the player does, and reads the flag again to learn what came of it.
template <bool SystemFlagSet::*Switch>
constexpr Flag skipping{[] { return SystemFlags.*Switch; },
                        [](bool on) {
                          // ToggleSkipMode turns the mode round, so it is called only when the
                          // wish differs from the present state; otherwise asking for skipping
                          // twice would end it. The answer is false in either case and says
                          // nothing about the old state.
                          if (on != SystemFlags.*Switch) ToggleSkipMode();
                          return false;
                        }};

// The new value is ignored, so each write to the flag drops a waiting skip request, whether it
// turns the flag on or off.
void DropSkipRequest(bool) { SystemFlags.skip_request = false; }
void DropSkipAndAuto(bool) { StopSkipAndAuto(); }

void CloseForbiddenBacklog(bool) {
  if (SystemFlags.backlog_forbidden) GetMessageWindow().CloseBacklog();
}

// Relies on running before the write. Afterwards `on` would equal two_windows, and the slots would
// never be reset.
void ResetSlotsOnChange(bool on) {
  if (on != SystemFlags.two_windows) ResetWindowSlots();
}

// Start and latest get the same time, so the clock begins with nothing elapsed. Turning the flag
// on again while it is on starts the clock afresh; turning it off leaves the times alone.
void StartRealTime(bool on) {
  if (on) RealTimeClock.start = RealTimeClock.latest = GetAppTime();
}

// The two requests are set and cleared together, so a skipped draw comes with a request to redo
// the frame. The answer is the old state of SkipDrawRequest.
bool SkipNextDraw(bool on) {
  RedoFrameRequest = on;
  return std::exchange(SkipDrawRequest, on);
}

using Set = SystemFlagSet;

// The position in this table is the number scripts use. An entry inserted before auto_mode would
// move it from 3 to 4, and scripts would then switch the wrong flag.
constexpr Flag flags[] = {
    stored<&Set::load_allowed>,                               // 0
    stored<&Set::save_allowed>,                               // 1
    stored<&Set::title_allowed>,                              // 2
    stored<&Set::auto_mode>,                                  // 3
    stored<&Set::skip_forbidden, DropSkipRequest>,            // 4
    stored<&Set::backlog_forbidden, CloseForbiddenBacklog>,   // 5
    stored<&Set::backlog_off>,                                // 6
    {[] { return ShuttingDown; }},                            // 7
    stored<&Set::message_input_off, DropSkipAndAuto>,         // 8
    setting<AdvEffectEnable>,                                 // 9
    setting<MovieSkip>,                                       // 10
    stored<&Set::manual_snapshots>,                           // 11
    stored<&Set::fast_forward_forbidden>,                     // 12
    stored<&Set::posting_allowed>,                            // 13
    skipping<&Set::skip_running>,                             // 14
    {setting<MsgSkipLowCancel>.get},                          // 15
    {[] { return SkipDrawRequest; }, SkipNextDraw},           // 16
    stored<&Set::upper_window>,                               // 17
    stored<&Set::face_on_right>,                              // 18
    stored<&Set::two_windows, ResetSlotsOnChange>,            // 19
    stored<&Set::ctrl_skip_off>,                              // 20
    stored<&Set::real_time_visuals, StartRealTime>,           // 21
    {[] { return StrictWaitState == WaitState::CutShort; }},  // 22
    skipping<&Set::skip_request>,                             // 23
    stored<&Set::ctrl_latch>,                                 // 24
    stored<&Set::small_snapshots>,                            // 25
};

// With 26 entries, 0 to 25 are valid and -1 or 26 is not.
bool IsFlag(int32_t number) { return number >= 0 && number < std::ssize(flags); }

}  // namespace

void BindSystemFlags(Module& module) {
  // The check comes first, so the table is never read out of range. An unknown number reads as
  // off, and writing it does nothing and answers false.
  module.Function("_GetSystemFlag", [](int32_t number) { return IsFlag(number) && flags[number].get(); });
  module.Function("_SetSystemFlag", [](int32_t number, bool on) { return IsFlag(number) && flags[number].set(on); });
  module.Function("_IsEffectSkip", [] { return SystemFlags.skip_running || AdvEffectEnable == 0; });
}

}  // namespace bindings
