/*
 * Answers the host's questions from what a test has laid out, and records what was asked and
 * opened. The window reports its size changes to the display, which is made at the first call for
 * it.
 */
#include "platform/host/headless/headless_host.h"

#include "platform/text/sjis.h"

namespace platform {

std::vector<JoystickInfo> ScriptedPads::joysticks() {
  std::vector<JoystickInfo> infos;
  for (const Joystick& joystick : plugged_joysticks) infos.push_back(joystick.info);
  return infos;
}

std::optional<JoystickState> ScriptedPads::read_joystick(const JoystickId& id) {
  for (const Joystick& joystick : plugged_joysticks) {
    if (joystick.info.id == id) return joystick.state;
  }
  return std::nullopt;
}

HeadlessHost::HeadlessHost() {
  // Before there is a display nothing needs resizing, as display() takes the size of that moment.
  window_.on_resize = [this] {
    if (display_) display_->resize(window_.frame_rect().size());
  };
}

gfx::HeadlessDisplay* HeadlessHost::display() {
  if (!display_) display_ = gfx::HeadlessDisplay::create(window_.frame_rect().size());
  return display_.get();
}

Answer HeadlessHost::ask(const MessageBox& box) {
  asked.push_back(box);
  // The default button must exist, or at() throws.
  if (answers.empty()) return box.buttons.at(box.default_button).answer;
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

bool HeadlessHost::open_address(std::string_view address) {
  opened.emplace_back(address);
  return true;
}

bool HeadlessHost::open_file(const std::filesystem::path& path) { return open_address(path.native()); }

void HeadlessHost::press_key(Key key) {
  const Modifiers held = input().modifiers();
  // One character or none: a key without a character types nothing, nor does one pressed while
  // Control is held.
  const std::string text(key.character != 0 && !held.control ? 1 : 0, key.character);
  input().press_key(key, held.shift ? sjis::to_upper(text) : text);
}

}  // namespace platform
