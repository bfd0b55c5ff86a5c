/*
 * Changes the window's state and sends the messages that follow from it at once, rather than
 * posting them. Activation goes through one function, which keeps repeated calls from sending
 * twice.
 */
#include "platform/host/headless/headless_window.h"

#include <utility>

namespace platform {

bool HeadlessWindow::create(std::string_view new_title) {
  title = new_title;
  return !another_instance_runs;
}

void HeadlessWindow::destroy() {
  // Hiding first lets an active window report its deactivation before its end.
  hide();
  host_.messages().send({message_id::destroy});
}

void HeadlessWindow::set_windowed(math::Size picture) {
  picture_ = picture;
  full_screen = false;
  if (on_resize) on_resize();
}

void HeadlessWindow::set_full_screen(math::Size picture) {
  picture_ = picture;
  full_screen = true;
  if (on_resize) on_resize();
}

void HeadlessWindow::show() {
  visible_ = true;
  // Clears the flag and reports the restoring only if the window was minimized.
  if (std::exchange(minimized_, false)) host_.messages().send({message_id::size, size_restored});
  activate(activated);
}

void HeadlessWindow::minimize() {
  if (std::exchange(minimized_, true)) return;
  host_.messages().send({message_id::size, size_minimized});
  activate(deactivated);
}

void HeadlessWindow::hide() {
  visible_ = false;
  activate(deactivated);
}

void HeadlessWindow::activate(Activation activation) {
  const bool active = activation != deactivated;
  // The new state is stored before anything is sent, so a handler that asks is_active() gets the
  // new answer.
  if (std::exchange(active_, active) == active) return;
  host_.messages().send({message_id::activate_app, active});
  host_.messages().send({message_id::activate, activation});
}

}  // namespace platform
