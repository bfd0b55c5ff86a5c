#pragma once

#include "platform/host/host.h"

/// The game's own messages to its main window.
namespace message_id {

enum : uint32_t {
  quit_now = user + 10,
  tray_icon = user + 11,
  wait = user + 12,  ///< wparam: milliseconds. lparam: non-zero to stop waiting when the window is not in front.
  fit_window = user + 16,
  message_box = user + 17,         ///< payload: a `MessageBoxRequest`.
  activation_changed = user + 18,  ///< wparam: whether the program becomes active.
  screen_mode_failed = user + 19,  ///< lparam: whether the screen is full now.
  reacquire_input = user + 20,
  close_input_method = user + 21,
  settings_closed = user + 22,
  movie_event = user + 91,
};

}  // namespace message_id

/// The commands of the main window's menu and accelerators.
namespace command_id {

enum : uint32_t {
  first_load_slot = 40200,
  first_save_slot = 40400,
  quick_load = 41000,
  quick_save = 41001,
  return_to_title = 41002,
  exit = 41003,
  toggle_screen_mode = 41004,
  screenshot = 41005,
  post_screenshot = 41006,
  capture_as_jpeg = 41007,
  capture_as_png = 41008,
  capture_as_bmp = 41009,
  open_screenshot_folder = 41010,
  first_settings_page = 41011,
  settings = 41012,
  last_settings_page = 41015,
  system_info_page = 41011,
  sound_page = 41012,
  message_page = 41013,
  other_page = 41014,
  voice_page = 41015,
  toggle_fps = 41016,
  unassigned = 41020,
  skip_mode = 41021,
  auto_mode = 41022,
  backlog = 41023,
  system_menu = 41024,
  maker_page = 41025,
  product_page = 41026,
  append_page = 41027,
  shop_page = 41029,
  support_mail = 41032,
  disguise = 41033,
  manual = 41034,
  about = 41035,
  end_disguise = 41038,
};

inline constexpr int load_slots = 110;
inline constexpr int save_slots = 100;

/// Notification codes that give a slot command the mode 1 or -1 in place of 0.
inline constexpr uint16_t slot_mode_plus = 0x7F00;
inline constexpr uint16_t slot_mode_minus = 0x7F01;

}  // namespace command_id

struct MessageBoxRequest {
  platform::MessageBox box;
  std::optional<platform::Answer> quit_answer;  ///< The answer that ends the program.
};

/// Send or post to this: `MainWindow().post({message_id::quit_now})`.
inline platform::MessageTarget& MainWindow() { return platform::host().messages(); }

inline platform::Message CommandMessage(uint32_t command, uint16_t notification = 0) {
  return {message_id::command, int64_t{notification} << 16 | command};
}

inline void PostCommand(uint32_t command, uint16_t notification = 0) {
  MainWindow().post(CommandMessage(command, notification));
}
