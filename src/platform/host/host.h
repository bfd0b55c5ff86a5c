#pragma once

#include <filesystem>
#include <string_view>

#include "platform/audio/output.h"
#include "platform/gfx/display.h"
#include "platform/host/input_devices.h"
#include "platform/host/message_box.h"
#include "platform/host/message_queue.h"
#include "platform/host/pads.h"
#include "platform/host/window.h"

namespace platform {

/// The system's key repeat settings.
struct KeyRepeat {
  int delay = 1;   ///< 0 (short) to 3 (long).
  int speed = 31;  ///< 0 (slow) to 31 (fast).
};

/// All that the game knows of the machine and its user, beside the clock. The desktop host is a real window; the
/// headless host is driven by a test. Game code reaches either through `host()`, on the main thread.
class Host {
 public:
  virtual ~Host() = default;

  /// Receives the main window's messages.
  MessageTarget& messages() { return messages_; }
  InputDevices& input() { return input_; }

  virtual Window& window() = 0;
  virtual Pads& pads() = 0;
  virtual audio::Output& audio_output() = 0;
  virtual KeyRepeat key_repeat() const { return {}; }

  /// Where the window's picture goes. Null when the system has no OpenGL 3.3.
  virtual gfx::Display* display() = 0;

  /// In desktop coordinates, the primary one first. None while no screen is attached.
  virtual std::vector<math::Rect> monitors() const = 0;

  /// Turns what has happened into messages.
  virtual void pump_events() = 0;

  /// Sleeps until something happens or a timer is due. It may return early.
  virtual void wait_for_events() = 0;

  /// Messages and timers go on while the box is open. Closing it without a button answers Cancel; in a box without
  /// that, Ok; and in one without either, No.
  virtual Answer ask(const MessageBox& box) = 0;

  // These hand their argument, as it is, to the program that the user has chosen for it.
  virtual bool open_address(std::string_view address) = 0;
  virtual bool open_file(const std::filesystem::path& path) = 0;

 private:
  MessageTarget messages_;
  InputDevices input_{messages_};
};

/// The host that the game runs on: a headless one, unless a `HostInUse` says otherwise.
Host& host();

/// Makes a host the game's for as long as this lives.
class HostInUse {
 public:
  explicit HostInUse(Host& host);
  ~HostInUse();
  HostInUse(const HostInUse&) = delete;
  HostInUse& operator=(const HostInUse&) = delete;

 private:
  Host* previous_;
};

}  // namespace platform
