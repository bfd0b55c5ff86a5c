/*
 * Receives the messages of the main window and passes each along a chain until someone consumes
 * it. An active disguise comes first, then HandleFirst, the menu windows and the topmost process,
 * and what is left goes to HandleLast. HandleFirst keeps window, activation and input in step,
 * while HandleLast does the default work such as closing, painting and running commands.
 * FrameHold, which pauses the frames, is shared with activation.cpp and commands.cpp. Work that
 * should wait until the current message is done is posted, the rest is sent.
 */
#include "app/window/main_window.h"

#include "app/dialogs/notices.h"
#include "app/hooks.h"
#include "app/window/activation.h"
#include "app/window/commands.h"
#include "app/window/main_menu.h"
#include "app/window/placement.h"
#include "app/window/screen_mode.h"
#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/process/process_stack.h"
#include "base/screen/frame_control.h"
#include "base/screen/typed_keys.h"
#include "base/screen/window_messages.h"
#include "base/system/product.h"
#include "device/cursor/cursor.h"
#include "device/graphics/application.h"
#include "device/input/input.h"
#include "device/movie/movie.h"
#include "device/screen/dialog_mode.h"
#include "menu/window/window_input.h"
#include "platform/host/clock.h"
#include "scenario/process/scene_dump.h"

using platform::host;
using platform::Message;

namespace {

// Set when a click activates the window, and cleared by the next button press.
bool activated_by_click = false;

void FitWindow() {
  if (Windowed) host().window().set_windowed({ScreenWidth, ScreenHeight});
}

void OnSize(int64_t change) {
  // Losing the restored size counts as losing activation. The comparison gives 1 or 0, which
  // HandleFirst reads as the flag.
  MainWindow().send({message_id::activation_changed, change == platform::size_restored});
  if (change == platform::size_restored) MainWindow().post({message_id::fit_window});
}

void OnActivate(int64_t activation) {
  // The input method is closed on activation, except under a disguise, which may need it for
  // typing.
  if (activation != platform::deactivated && !DisguiseActive) CloseIme();
  if (activation == platform::activated_by_click) activated_by_click = true;
}

void OnRawInput(const Message& message) {
  DIApplication* input = DIApplication::Instance();
  if (input) input->OnRawInput(std::any_cast<platform::RawMousePacket>(message.payload));
}

bool SwallowActivatingClick() {
  // The exchange reads and clears the flag in one step, so one click is swallowed and the next
  // reaches the game.
  if (!std::exchange(activated_by_click, false)) return false;
  PollInputAsync();
  return true;
}

/// What the window does with a message before the game sees it. True when that is the end of it.
bool HandleFirst(const Message& message) {
  switch (message.id) {
    case message_id::size: OnSize(message.wparam); return false;
    case message_id::activate: OnActivate(message.wparam); return false;
    // Sent as activation_changed, so that activation and size changes both end in
    // OnActivationChanged.
    case message_id::activate_app: MainWindow().send({message_id::activation_changed, message.wparam}); return false;
    case message_id::activation_changed: OnActivationChanged(message.wparam != 0); return false;
    case message_id::frame_mouse_move: ShowHardwareCursor(false); return true;
    case message_id::raw_input: OnRawInput(message); return true;
    case message_id::mouse_move:
      ShowHardwareCursor(true);
      UpdateFullScreenMenu();
      return false;
    case message_id::left_button_down:
    case message_id::right_button_down:
    case message_id::middle_button_down: return SwallowActivatingClick();
    case message_id::enter_size_move: FrameHold = true; return false;
    case message_id::exit_size_move: ReleaseFrameHold(); return false;
    // Closing is posted and not done here, so that the input method can finish opening first.
    case message_id::input_method_opened: MainWindow().post({message_id::close_input_method}); return false;
    case message_id::close_input_method:
      if (!DisguiseActive) CloseIme();
      return true;
    case message_id::fit_window: FitWindow(); return false;
    case message_id::reacquire_input: ReacquireInputSoon(); return true;
    case message_id::movie_event:
      if (IsMoviePlaying()) CurrentMovie()->OnGraphEvent();
      return false;
    default: return false;
  }
}

void QuitNow() {
  // Set first, so that OnActivationChanged ignores the activation changes that showing and
  // destroying the window bring.
  ShuttingDown = true;
  // A hidden window is shown before its place is saved. This needs MainWindowReady, as graphics
  // may not have started.
  if (MainWindowReady && Windowed && !IsWindowShowing()) host().window().show();
  SaveWindowRect();
  host().window().destroy();
}

void OnClose() {
  // A disguise asks for itself and may refuse. Without one the answer is RunQuitFlow, which leads
  // to the game's own quit flow, or straight to QuitNow when none is hooked in.
  const CloseAnswer answer = DisguiseActive ? DisguiseHooks.ConfirmQuit() : CloseAnswer::RunQuitFlow;
  if (answer == CloseAnswer::Refused) return;
  if (answer != CloseAnswer::RunQuitFlow || !FrontEndHooks.QuitFlow) return QuitNow();
  // The player must see the window in which the quit flow asks.
  if (!IsWindowShowing()) host().window().show();
  FrontEndHooks.QuitFlow();
}

void Paint() {
  if (!MainLoopStarted) return;
  IsMoviePlaying() ? CurrentMovie()->Repaint() : RunFrameNow(false);
}

void OnKeyDown(int64_t key) {
  // Under a disguise these keys belong to it and must not touch the hold.
  if (DisguiseActive) return;
  // Pause toggles the hold. Space works while it is on: it lifts the hold and sets
  // SingleStepRequest, the request for a single step. Pressing Pause drops such a request.
  if (key == virtual_key::pause) {
    FrameHold = !FrameHold;
    SingleStepRequest = false;
  } else if (key == virtual_key::space && FrameHold) {
    FrameHold = false;
    SingleStepRequest = true;
  }
}

void OnKeyUp(const Message& message) {
  // Windows reports this key when it is released, so it is handled here and not in OnKeyDown.
  if (message.wparam != virtual_key::print_screen) return;
  // With Shift the key dumps the save header and takes no screenshot.
  if (message.modifiers.shift) return DumpSaveHeader();
  PostCommand(message.modifiers.control ? command_id::post_screenshot : command_id::screenshot);
}

// Waits in one sleep, or in slices of 80 milliseconds that end early when the window is no longer
// active. Slices are not cut short: 200 milliseconds take three of them, 240 in all. Events are
// pumped in between, so that the loss of activation is noticed.
void Wait(int64_t milliseconds, bool only_in_front) {
  constexpr int slice = 80;
  if (!only_in_front) return platform::host_clock().sleep(milliseconds / 1000.0);
  for (int64_t waited = 0; waited < milliseconds && host().window().is_active(); waited += slice) {
    platform::host_clock().sleep(slice / 1000.0);
    host().pump_events();
  }
}

void ShowRequestedBox(const MessageBoxRequest& request) {
  const DialogScope scope;
  // Posted, so that the box's DialogScope can end before the window is destroyed.
  if (host().ask(request.box) == request.quit_answer) MainWindow().post({message_id::quit_now});
}

void ReportScreenModeFailure(bool full_screen_now) {
  const DialogScope scope;
  if (ShowScreenModeError(full_screen_now) == platform::Answer::No) MainWindow().post({message_id::quit_now});
}

/// What the window does with a message that the game has left to it.
void HandleLast(const Message& message) {
  switch (message.id) {
    // The window is gone, so the message loop is told to end.
    case message_id::destroy: ShuttingDown = true; return platform::message_queue().post_quit();
    case message_id::paint: return Paint();
    case message_id::close: return OnClose();
    case message_id::key_down: return OnKeyDown(message.wparam);
    case message_id::key_up: return OnKeyUp(message);
    case message_id::character: return AddTypedCharacter(static_cast<char>(message.wparam));
    case message_id::init_menu_popup: return UpdateMenuState(*std::any_cast<platform::Menu*>(message.payload));
    // An open menu holds the frames and gives up the input devices, so that keys and mouse serve
    // the menu alone.
    case message_id::enter_menu_loop: FrameHold = true; return AcquireInput(false);
    case message_id::exit_menu_loop: ReleaseFrameHold(); return PollInputAsync();
    // The two halves of wparam: 65546, or 0x1000A, is command 10 with notification 1.
    case message_id::command: return OnCommand(platform::low_word(message.wparam), platform::high_word(message.wparam));
    case message_id::quit_now: return QuitNow();
    case message_id::wait: return Wait(message.wparam, message.lparam != 0);
    case message_id::message_box: return ShowRequestedBox(std::any_cast<MessageBoxRequest>(message.payload));
    case message_id::screen_mode_failed: return ReportScreenModeFailure(message.lparam != 0);
    default: return;
  }
}

}  // namespace

void LoadProgramIcon() {
  const QuietLog optional;
  // The icon is optional: if the file cannot be loaded, the window's icon is left as it is.
  if (const auto file = LoadFile(GetResourcePath(ResourceKey::Program, "icon.png"))) host().window().set_icon(*file);
}

bool CreateMainWindow() {
  if (!host().window().create(GetProductTitle())) return false;
  // Set after the window exists, so messages from its creation do not reach MainWindowProc. The
  // window mode comes last, since it sends messages that the procedure should see.
  MainWindow().set_procedure(MainWindowProc);
  host().window().set_pointer_shape({platform::PointerShape::Hidden});
  ApplyWindowMode(DevicePresentParameters.windowed ? ScreenMode::Window : ScreenMode::FullScreen);
  return true;
}

int64_t MainWindowProc(const Message& message) {
  // The order matters, as evaluation stops at the first one that returns true. A disguise can thus
  // keep any message from the game, and HandleFirst can swallow a click before a menu window sees
  // it.
  const bool consumed = (DisguiseActive && DisguiseHooks.OnMessage(message)) || HandleFirst(message) ||
                        MenuWindowMessageHook(message) || OfferToTopProcess(message);
  if (!consumed) HandleLast(message);
  return 0;
}

void CloseIme() { host().window().close_input_method(); }
