/*
 * Feeds key events to key_of and compares the scan code and meaning it returns with a table. The
 * rows cover keys that Qt's key alone can't tell apart, such as both Meta keys, and one Qt key
 * reported from two kernel codes.
 */
#include "platform/host/desktop/qt_keys.h"

#include <gmock/gmock.h>
#include <linux/input-event-codes.h>

#include <QInputDevice>
#include <QKeyEvent>

namespace {

/// The system numbers keys as the kernel does, plus this.
constexpr uint32_t key_code_offset = 8;

TEST(QtKeys, TheJapaneseKeysTheWindowsKeysAndF13AndUpHaveTheirCodes) {
  const struct {
    uint32_t kernel_code;
    int qt_key;
    uint8_t scan, meaning;
  } cases[] = {
      {KEY_KATAKANAHIRAGANA, Qt::Key_Hiragana_Katakana, 0x70, 0x15},
      {KEY_HENKAN, Qt::Key_Henkan, 0x79, 0x1C},
      {KEY_MUHENKAN, Qt::Key_Muhenkan, 0x7B, 0x1D},
      {KEY_YEN, Qt::Key_yen, 0x7D, 0xDC},
      {KEY_RO, Qt::Key_Backslash, 0x73, 0xE2},
      {KEY_ZENKAKUHANKAKU, Qt::Key_Zenkaku_Hankaku, 0x94, 0},
      {KEY_GRAVE, Qt::Key_Zenkaku_Hankaku, 0x94, 0},
      {KEY_LEFTMETA, Qt::Key_Meta, 0xDB, 0x5B},
      {KEY_RIGHTMETA, Qt::Key_Meta, 0xDC, 0x5C},
      {KEY_F13, Qt::Key_F13, 0x64, 0x7C},
      {KEY_F23, Qt::Key_F23, 0x6E, 0x86},
      {KEY_F24, Qt::Key_F24, 0x76, 0x87},
  };
  // A keyboard of the test's own, as there is no toolkit to give one.
  const QInputDevice keyboard("keyboard", 1, QInputDevice::DeviceType::Keyboard);
  for (const auto& c : cases) {
    // The kernel's number goes in as the native scan code with the offset added, so KEY_F13, 183,
    // arrives as 191. The native virtual key and modifiers are 0, which leaves the scan code and
    // the Qt key to go by.
    const QKeyEvent event(QEvent::KeyPress, c.qt_key, Qt::NoModifier, c.kernel_code + key_code_offset, 0, 0, {}, false,
                          1, &keyboard);
    const platform::Key key = platform::key_of(event);
    EXPECT_EQ(key.scan, c.scan) << c.kernel_code;
    EXPECT_EQ(key.meaning, c.meaning) << c.kernel_code;
  }
}

}  // namespace
