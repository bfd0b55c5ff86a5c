/*
 * Translates Qt's key events into the host's keys. The native code, less its offset, gives the
 * kernel's code and from that the scan code, which picks a key by its place; Qt's own key value
 * then corrects the meaning for the user's layout. The modifiers are read apart from this, so that
 * the canvas can let go of those the system no longer reports.
 */
#include "platform/host/desktop/qt_keys.h"

#include <linux/input-event-codes.h>

#include <QKeyEvent>

namespace platform {
namespace {

/// X11 and Wayland both number keys as the kernel does, plus this.
constexpr uint32_t key_code_offset = 8;

/// Up to F12 the kernel's codes are the scan codes.
uint8_t scan_code_of(uint32_t kernel_code) {
  // These cases must come before the ranges below: KEY_ZENKAKUHANKAKU, for one, is smaller than
  // KEY_F12 and would otherwise pass through unchanged.
  switch (kernel_code) {
    case KEY_KPENTER: return scan_code::numpad_enter;
    case KEY_RIGHTCTRL: return scan_code::right_control;
    case KEY_KPSLASH: return scan_code::numpad_divide;
    case KEY_SYSRQ: return scan_code::print_screen;
    case KEY_RIGHTALT: return scan_code::right_alt;
    case KEY_HOME: return scan_code::home;
    case KEY_UP: return scan_code::up;
    case KEY_PAGEUP: return scan_code::page_up;
    case KEY_LEFT: return scan_code::left;
    case KEY_RIGHT: return scan_code::right;
    case KEY_END: return scan_code::end;
    case KEY_DOWN: return scan_code::down;
    case KEY_PAGEDOWN: return scan_code::page_down;
    case KEY_INSERT: return scan_code::insert;
    case KEY_DELETE: return scan_code::del;
    case KEY_PAUSE: return scan_code::pause;
    case KEY_COMPOSE: return scan_code::menu;
    case KEY_LEFTMETA: return scan_code::left_windows;
    case KEY_RIGHTMETA: return scan_code::right_windows;
    case KEY_KATAKANA:
    case KEY_HIRAGANA:
    case KEY_KATAKANAHIRAGANA: return scan_code::kana;
    case KEY_HENKAN: return scan_code::convert;
    case KEY_MUHENKAN: return scan_code::no_convert;
    case KEY_YEN: return scan_code::yen;
    case KEY_RO: return scan_code::ro;
    case KEY_ZENKAKUHANKAKU: return scan_code::kanji;
    default: break;
  }
  if (kernel_code >= KEY_F13 && kernel_code <= KEY_F23) {
    // Both numberings run on without a gap here, so KEY_F15 becomes f13 + 2. F24 is looked up by
    // name instead.
    return static_cast<uint8_t>(scan_code::f13 + (kernel_code - KEY_F13));
  }
  if (kernel_code == KEY_F24) return scan_code::f24;
  // Zero stands for a key without a scan code here, such as a volume key.
  return kernel_code <= KEY_F12 ? static_cast<uint8_t>(kernel_code) : 0;
}

/// Letters move with the layout, and without Num Lock the keypad stands for other keys.
uint8_t meaning_of(int qt_key, uint8_t usual) {
  switch (qt_key) {
    case Qt::Key_Left: return virtual_key::left;
    case Qt::Key_Up: return virtual_key::up;
    case Qt::Key_Right: return virtual_key::right;
    case Qt::Key_Down: return virtual_key::down;
    case Qt::Key_Home: return virtual_key::home;
    case Qt::Key_End: return virtual_key::end;
    case Qt::Key_PageUp: return virtual_key::page_up;
    case Qt::Key_PageDown: return virtual_key::page_down;
    case Qt::Key_Insert: return virtual_key::insert;
    case Qt::Key_Delete: return virtual_key::del;
    case Qt::Key_Print: return virtual_key::print_screen;
    case Qt::Key_Pause: return virtual_key::pause;
    // Qt numbers the letters by their capitals in ASCII, which fits a byte and serves as the
    // meaning directly. On a French layout the key in the place of the US Q thus means A. Keys not
    // named here, digits among them, keep the usual meaning of their place.
    default: return qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z ? static_cast<uint8_t>(qt_key) : usual;
  }
}

}  // namespace

// The A key of a US keyboard arrives as native code 38, which gives kernel code and scan code 30.
// The subtraction is unsigned: an event with native code 0 wraps round to a huge number and ends
// up with scan code 0.
Key key_of(const QKeyEvent& event) {
  // A Japanese layout may put Zenkaku/Hankaku where the US one has the grave key, under that key's own code.
  const uint8_t scan = event.key() == Qt::Key_Zenkaku_Hankaku ? uint8_t{scan_code::kanji}
                                                              : scan_code_of(event.nativeScanCode() - key_code_offset);
  Key key = key_at(scan);
  key.meaning = meaning_of(event.key(), key.meaning);
  return key;
}

std::optional<Modifiers> modifiers_beside(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return std::nullopt;
    default: break;
  }
  return modifiers_of(event);
}

Modifiers modifiers_of(const QInputEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  // AltGr counts as Alt, whether the system reports it as Alt or as a group switch.
  return Modifiers{.shift = held.testFlag(Qt::ShiftModifier),
                   .control = held.testFlag(Qt::ControlModifier),
                   .alt = held.testAnyFlags(Qt::AltModifier | Qt::GroupSwitchModifier)};
}

}  // namespace platform
