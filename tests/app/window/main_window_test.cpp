/*
 * Drives the headless game with key, pointer and menu input and with direct calls to the mode
 * hook, then reads the outcome from the host's window, the globals and the stored settings. The
 * first `Play` or `Command` starts the game, so monitors and settings that start-up should find
 * are put in place before it, while globals are changed after it. All tests but one run on an
 * empty installation.
 */
#include "app/hooks.h"
#include "app/support/game_test.h"
#include "app/support/shell_test.h"
#include "app/window/main_menu.h"
#include "base/files/file_access.h"
#include "base/screen/frame_control.h"
#include "base/screen/links.h"
#include "base/screen/screen.h"
#include "base/screen/typed_keys.h"
#include "base/screen/window_messages.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "device/input/input.h"
#include "device/screen/screenshot.h"
#include "platform/image/image_file.h"
#include "platform/text/sjis.h"
#include "script/state/system_flags.h"

using math::Rect;
using platform::Answer;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using Window = ShellTest;

TEST_F(Window, OpensWhereItWasClosedButOnAMonitor) {
  host.screens = {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}};
  // The stored place is 1024 by 576 and overhangs the second monitor to the right and above. It is
  // pushed in just far enough: 3200 - 1024 = 2176 across, and -50 becomes 0.
  const Rect stored{3500, -50, 4524, 526};
  WriteRegistryValue(RegistryHive::Product, main_section, "WindowRect",
                     platform::Setting::binary(platform::object_bytes(stored)));
  Play("wait 1");
  EXPECT_EQ(window.frame_rect().origin(), (math::Point{2176, 0}));

  window.move({10, 20});
  FrontEndHooks.QuitFlow = nullptr;
  Play("key Alt+F4");
  EXPECT_FALSE(game.running());
  EXPECT_EQ(ReadRegistryRecord<Rect>(RegistryHive::Product, main_section, "WindowRect"), (Rect{10, 20, 1034, 596}));
}

TEST_F(Window, WithoutAMonitorTheVirtualScreenStandsInForOne) {
  host.screens = {};
  Play("wait 1");
  EXPECT_EQ(DesktopSize, (math::Size{1024, 576}));
  EXPECT_EQ(window.frame_rect().origin(), (math::Point{0, 0}));
  ChangeScreenModeHook(ScreenMode::FullScreen);
  ChangeScreenModeHook(ScreenMode::DesktopSized);
  EXPECT_FALSE(Windowed);
  EXPECT_EQ(D3D_BackBufferRect(), (Rect{0, 0, 1024, 576}));
}

TEST_F(Window, FullScreenShowsItsMenuAtTheTopAndGivesWayToOtherPrograms) {
  Play("key Alt+Return\nmove 50 50");
  EXPECT_TRUE(window.full_screen && !Windowed && !window.menu());
  // Touching the top edge brings up the menu bar and holds the frames; the second move stays on
  // the edge, and y = 30 in the next step is far enough down to dismiss it.
  Play("move 50 0\nmove 60 0");
  EXPECT_TRUE(window.menu() && FrameHold);
  Play("move 50 30");
  EXPECT_FALSE(window.menu() || FrameHold);
  EXPECT_EQ(host.input().pointer(), (math::Point{50, 30})) << "where the bar let it go";

  window.activate(platform::deactivated);
  EXPECT_TRUE(window.is_minimized() && FrameHold);
  window.activate(platform::activated);
  EXPECT_FALSE(window.is_minimized() || FrameHold);

  Play("move 50 0\nkey Alt+Return");
  EXPECT_TRUE(Windowed && window.menu() && !DialogMode);
}

TEST_F(Window, EachModeTakesTheFormatsThatTheSettingsGiveIt) {
  WriteRegistryValue(RegistryHive::Product, main_section, "Fullcolor", platform::Setting::number(0));
  WriteRegistryValue(RegistryHive::Product, main_section, "Vsync", platform::Setting::number(0));
  Play("wait 1");
  EXPECT_EQ(DevicePresentParameters.back_buffer_format, gfx::Format::X8R8G8B8) << "a window has the desktop's";
  ChangeScreenModeHook(ScreenMode::FullScreen);
  EXPECT_EQ(DevicePresentParameters.back_buffer_format, gfx::Format::R5G6B5);
  EXPECT_FALSE(DevicePresentParameters.vsync);
  ChangeScreenModeHook(ScreenMode::Window);
  EXPECT_EQ(DevicePresentParameters.back_buffer_format, gfx::Format::X8R8G8B8);
}

TEST_F(Window, AChangeOfModeTakesTheDepthFormatThatTheAdapterAcceptsAndNoMultisampling) {
  using gfx::Format;
  // Only a stored format that can serve as a depth buffer here is kept. Unknown, a colour format
  // and D32 each end in D24S8.
  const struct {
    Format stored, depth;
  } cases[] = {{Format::Unknown, Format::D24S8},
               {Format::D24X4S4, Format::D24X4S4},
               {Format::D15S1, Format::D15S1},
               {Format::D32, Format::D24S8},  // more depth than a buffer keeps
               {Format::X8R8G8B8, Format::D24S8}};
  Play("wait 1");
  for (const auto& c : cases) {
    WriteRegistryValue(RegistryHive::Product, main_section, "DepthFormat",
                       platform::Setting::number(static_cast<int32_t>(c.stored)));
    // A count of 4 is planted each time, so that the 0 below proves that the change of mode clears
    // it.
    DevicePresentParameters.multisample = 4;
    ASSERT_TRUE(ChangeScreenModeHook(ScreenMode::FullScreen).succeeded);
    EXPECT_EQ(D3DApp->Parameters().depth_format, c.depth) << static_cast<int>(c.stored);
    EXPECT_EQ(D3DApp->Parameters().multisample, 0);
    ChangeScreenModeHook(ScreenMode::Window);
  }
}

TEST_F(Window, TheDesktopSizedModeIsReachedOnlyFromFullScreen) {
  Play("wait 1");
  EXPECT_FALSE(ChangeScreenModeHook(ScreenMode::DesktopSized).resized);
  EXPECT_TRUE(Windowed);
  ChangeScreenModeHook(ScreenMode::FullScreen);
  EXPECT_TRUE(ChangeScreenModeHook(ScreenMode::DesktopSized).resized);
  EXPECT_FALSE(Windowed);
  EXPECT_EQ(D3D_BackBufferRect(), (Rect{0, 0, 1920, 1080}));
}

TEST_F(Window, AFailedChangeOfModeFallsBackAndOffersToQuit) {
  Play("wait 1");
  // A back buffer twice as wide as the largest texture makes the change fail. The usable width
  // returns before the next frames, which show the question and quit on the queued No.
  const int usable = std::exchange(ScreenWidth, 2 * gfx::max_texture_size);
  EXPECT_FALSE(ChangeScreenModeHook(ScreenMode::FullScreen).succeeded);
  ScreenWidth = usable;
  host.answers = {Answer::No};
  Play("wait 3");
  EXPECT_TRUE(Windowed);
  EXPECT_THAT(host.asked.back().text, HasSubstr("フルスクリーンモードへの切り替えに失敗"_sjis));
  EXPECT_FALSE(game.running());
}

TEST_F(Window, InTheBackgroundItRunsOnUnlessMinimizedOrToldToPause) {
  Play("wait 1");
  // A game that runs on in the background has `SafetyPause` stored as 1, one that halts has 0.
  // `Stored` answers -1 for a missing value, which would match neither, so the value must be
  // there.
  const struct {
    bool pause_inactive, minimize, runs;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    PauseInactive = c.pause_inactive;
    c.minimize ? window.minimize() : window.activate(platform::deactivated);
    EXPECT_EQ(AppActive, c.runs);
    EXPECT_EQ(FrameHold, !c.runs);
    EXPECT_EQ(Stored("SafetyPause"), c.runs);
    window.show();
    EXPECT_TRUE(AppActive && !FrameHold && !Stored("SafetyPause"));
  }
}

TEST_F(Window, TheClickThatActivatesItDoesNotReachTheGame) {
  Probe& probe = StartProbe();
  // A click can arrive as a message or as a button state read each frame, so the probe checks the
  // state at every update and the messages afterwards.
  probe.on_update = [] { EXPECT_FALSE(DIApplication::Instance()->mouse_buttons.AnyPressed()); };
  host.input().press_button(mouse_button::left, platform::Click::Activating);
  Play("wait 3");
  EXPECT_THAT(probe.messages, Not(Contains(message_id::left_button_down)));
}

TEST_F(Window, TheTopProcessMayConsumeAMessage) {
  Probe& probe = StartProbe();
  Play("key G\nkey O");
  EXPECT_TRUE(MatchTypedWord("GO"));
  // The probe's `OnMessage` now returns false for this id, which stops the message there. With
  // `consumed` at 0 it let the typed letters through.
  probe.consumed = message_id::key_down;
  Play("key Pause");
  EXPECT_FALSE(FrameHold);
}

TEST_F(Window, AMessageBoxRequestQuitsOnItsAnswer) {
  Play("wait 1");
  const MessageBoxRequest request{{.buttons = platform::yes_no_buttons()}, Answer::Yes};
  // `run` answers whether the game goes on. Yes matches the request's quitting answer and ends it,
  // so it has to come last.
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    host.answers = {answer};
    MainWindow().post({.id = message_id::message_box, .payload = request});
    EXPECT_EQ(game.run(), answer == Answer::No);
  }
}

TEST_F(Window, AScreenshotHoldsTheVirtualScreenUnderTheTimeOfDay) {
  setenv("TZ", "UTC", 1);
  Store("ScreenWidth", 800);
  Store("ScreenHeight", 600);
  Command(command_id::capture_as_png);
  Play("key PrintScreen");
  const auto file = LoadFile(GetScreenshotFolder() + "\\240401_120000.png");
  ASSERT_TRUE(file);
  // The virtual screen is 16 to 9, as 1024 by 576 is, so a width of 800 gives 800 * 9 / 16 = 450
  // lines, not the stored 600.
  EXPECT_EQ(platform::decode_image(*file)->image.size(), (math::Size{800, 450}));
  EXPECT_EQ(Stored("CaptureFormat"), 3);
}

TEST_F(Window, AWebPageInFullScreenAsksFirst) {
  WriteRegistryValue(RegistryHive::Product, main_section, product_page_setting,
                     platform::Setting::text("https://example.org/vantoria/"));
  Play("key Alt+Return");
  Command(command_id::product_page);
  EXPECT_TRUE(host.opened.empty() && !Windowed);
  host.answers = {Answer::Yes};
  Command(command_id::product_page);
  EXPECT_TRUE(host.opened.size() == 1 && Windowed);
}

TEST_F(GameTest, AGreyedEntryShutsOffItsAccelerator) {
  // This needs the sample's title and opening, which the empty installation of the other tests
  // lacks.
  StartNewGame();
  MsgSkipUnseen = 1;
  SystemFlags.skip_forbidden = SystemFlags.auto_mode = true;
  Play("key F3");
  EXPECT_TRUE(SystemFlags.auto_mode);  // The toggle would have ended it.
  SystemFlags.skip_forbidden = false;
  Play("key F3\nkey F8");
  EXPECT_TRUE(MainMenu().find(command_id::skip_mode)->checked);
}

TEST_F(Window, TheFileMenuFollowsThePermissionsAndTheDisguise) {
  Play("wait 1");
  SystemFlags.save_allowed = false;
  const auto enabled_entries = [] {
    platform::Menu& file_menu = MainMenu().items[0].submenu;
    UpdateMenuState(file_menu);
    std::string positions;
    // Entries without text are left out of the result but still counted, so each digit is an
    // entry's true position in the menu.
    for (char position = '0'; const platform::MenuItem& item : file_menu.items) {
      if (item.enabled && !item.text.empty()) positions += position;
      ++position;
    }
    return positions;
  };
  EXPECT_EQ(enabled_entries(), "068");
  FrontEndHooks.IsMessageBoxOpen = FrontEndHooks.IsEndMessageBoxOpen = [] { return true; };
  EXPECT_EQ(enabled_entries(), "");
  // The hooks still report an open box, so the 8 shows that the disguise overrules them.
  DisguiseActive = true;
  EXPECT_EQ(enabled_entries(), "8");
  EXPECT_TRUE(MainMenu().find(40309));
  EXPECT_FALSE(MainMenu().find(command_id::append_page));
}
