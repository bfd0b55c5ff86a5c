/*
 * Turns key presses into menu commands. RunAccelerator looks the key up in a fixed table and sends
 * the command to the main window, unless the menu has it greyed. To know that, it first has the
 * window refresh the popup that holds the command, since the entries are brought up to date when a
 * popup opens.
 */
#include "app/window/accelerators.h"

#include <algorithm>

#include "base/screen/window_messages.h"

namespace {

constexpr uint16_t from_accelerator = 1;

constexpr platform::Accelerator accelerators[] = {
    {virtual_key::f1, {}, command_id::disguise},
    {virtual_key::f2, {}, command_id::unassigned},
    {virtual_key::f3, {}, command_id::skip_mode},
    {virtual_key::f4, {}, command_id::auto_mode},
    {virtual_key::f5, {}, command_id::backlog},
    {virtual_key::f6, {}, command_id::system_menu},
    {virtual_key::f7, {}, command_id::system_info_page},
    {virtual_key::f8, {}, command_id::settings},
    {virtual_key::f9, {}, command_id::message_page},
    {virtual_key::f10, {}, command_id::other_page},
    {virtual_key::f11, {}, command_id::voice_page},
    {virtual_key::f4, {.alt = true}, command_id::exit},
    {virtual_key::enter, {.alt = true}, command_id::toggle_screen_mode},
    {'I', {.shift = true}, command_id::toggle_fps},
};

/// Brings the command's popup up to date, as if it were opened.
bool IsGreyed(uint32_t command) {
  // A command that no popup holds, such as toggle_fps, is never greyed. The refresh is sent, not
  // posted, so the entry is current when it is read.
  platform::Menu* bar = platform::host().window().menu();
  platform::Menu* popup = bar ? bar->holder_of(command) : nullptr;
  if (!popup) return false;
  MainWindow().send({.id = message_id::init_menu_popup, .payload = popup});
  return !popup->find(command)->enabled;
}

}  // namespace

bool RunAccelerator(const platform::Message& message) {
  // Combinations with Alt arrive as system key messages, so both kinds are needed.
  if (message.id != message_id::key_down && message.id != message_id::system_key_down) return false;
  const auto* accelerator = std::ranges::find_if(accelerators, [&](const platform::Accelerator& candidate) {
    // Modifiers must match exactly: F4 alone gives auto_mode and Alt+F4 gives exit, whichever
    // entry comes first.
    return candidate.key == message.wparam && candidate.modifiers == message.modifiers;
  });
  if (accelerator == std::end(accelerators)) return false;
  if (!IsGreyed(accelerator->command)) MainWindow().send(CommandMessage(accelerator->command, from_accelerator));
  // A greyed command also counts as handled, so its key does not go on to the game.
  return true;
}
