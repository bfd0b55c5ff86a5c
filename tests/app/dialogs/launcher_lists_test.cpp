/*
 * Checks the launcher's lists of screen sizes and game pads: what they offer, in what order, and
 * what they select when the wish cannot be met. The desktop's size is passed in, while the pad's
 * choice goes through the settings.
 */
#include <gmock/gmock.h>

#include "app/dialogs/launcher/display_modes.h"
#include "app/dialogs/launcher/pad_list.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "base/support/game_folder.h"
#include "platform/text/sjis.h"

using platform::Setting;
using testing::ElementsAre;

TEST(DisplayModes, AWindowIsSmallerThanTheDesktopAndSortedByScale) {
  const DisplayModeList list = ListDisplayModes({{1366, 800}}, {{1280, 720}}, true);
  EXPECT_THAT(list.labels, ElementsAre(" 800 x  600（普通より縦長）"_sjis, "1024 x  576（フルスクリーン不可）"_sjis,
                                       "1024 x  768（普通より縦長）"_sjis, "1280 x  720"));
  EXPECT_EQ(list.selected, 3);
  EXPECT_EQ(ListDisplayModes({{2560, 1080}}, {{2560, 1080}}, false).labels.back(), "2560 x 1080 60Hz（ワイド）"_sjis);
}

// In a window, 1024 by 576 gives way to an 800 by 600 desktop; in full screen, where that size is
// not offered, it becomes 1024 by 768.
TEST(DisplayModes, ASizeThatTheDesktopLacksGivesWay) {
  const struct {
    math::Size desktop, wish;
    bool windowed;
    math::Size size;
  } cases[] = {
      {{800, 600}, {1024, 576}, true, {800, 600}},
      {{1920, 1080}, {1024, 576}, false, {1024, 768}},
      {{1280, 720}, {1920, 1080}, false, {1280, 720}},
      {{640, 480}, {1024, 576}, false, {640, 480}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ListDisplayModes({c.desktop}, {c.wish}, c.windowed).size, c.size) << c.desktop.width;
}

// Both hold a 16:9 picture of at most 1280 by 720, so a second rule must break the tie.
TEST(DisplayModes, TwoOfOneScaleHaveOneOrder) {
  const DisplayMode tall{{1280, 1024}}, wide{{1720, 720}};
  EXPECT_TRUE(CompareDisplayModes(tall, wide));
  EXPECT_FALSE(CompareDisplayModes(wide, tall));
}

TEST(PadList, SelectsTheStoredPortOrAsksForAChoice) {
  const GameFolder folder;
  EXPECT_TRUE(ListPadDevices().labels.empty());
  PadState = 1;
  // Ports count from 0: 2 is shown as Port 3, and 4 is past XInput's last port.
  const std::pair<Setting, std::string> cases[] = {
      {Setting::number(2), "XInput: Port 3　"_sjis},
      {Setting::number(4), "選択してください"_sjis},
      {Setting::number(-1), "選択してください"_sjis},
      {Setting::binary(platform::Bytes(8)), "選択してください"_sjis},
  };
  for (const auto& [identity, label] : cases) {
    SetPadIdentity(identity);
    const PadDeviceLists list = ListPadDevices();
    EXPECT_EQ(list.labels.at(list.selected), label);
  }
  EXPECT_EQ(ReadRegistryDword("PadState", 0), 1);
}
