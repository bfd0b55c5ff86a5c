/*
 * Drives the settings pages as a user would, over a running sample game, and compares the live
 * settings with what the registry holds. A test builds a page, finds its widgets by type and index
 * or by their caption, changes them, and often closes the page before it reads the stored values.
 * The tests after those cover the support mail, the web links and the text that demonstrates the
 * message speed.
 */
#include "app/dialogs/settings/pages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSlider>

#include "app/dialogs/form/sheet.h"
#include "app/dialogs/launcher/launcher.h"
#include "app/dialogs/settings/speed_sample.h"
#include "app/dialogs/support.h"
#include "app/support/game_test.h"
#include "base/files/resource_path.h"
#include "base/screen/links.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "base/settings/window_color.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music/music.h"
#include "platform/host/desktop/qt_text.h"
#include "platform/text/sjis.h"
#include "scenario/voice/voice_settings.h"

namespace {

/// A page over the running sample game.
class Pages : public GameTest {
 protected:
  // Must come before the fixture's QApplication, which picks its platform when it is built.
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }

  void Open(void (*build)(Form)) {
    Play("wait 1");
    // A page that is still open is destroyed here and replaced by an empty sheet.
    build(Form(page_.emplace()));
  }

  void Close() { page_.reset(); }

  template <class Widget>
  Widget& Nth(int index) {
    // The index follows the order of the page's children, so adding a widget to a page can shift
    // it.
    return *page_->findChildren<Widget*>().at(index);
  }

  void Click(const QString& text) {
    for (QAbstractButton* button : page_->findChildren<QAbstractButton*>()) {
      if (button->text() == text) return button->click();
    }
    // This ends only Click: the failure is recorded and the calling test goes on.
    FAIL() << text.toStdString();
  }

  void Reset() {
    // The answer is queued before the click, which asks for confirmation before it returns.
    game.host().answers.push_back(platform::Answer::Yes);
    Click("このページを初期設定に戻す");
  }

  // Gives -1 for a value that is not in the registry, so a test that expects -1 expects nothing
  // stored.
  static int32_t Stored(std::string_view name) { return ReadRegistryDword(name, -1); }

 private:
  int argument_count_ = 0;
  QApplication application_{argument_count_, nullptr};
  std::optional<Sheet> page_;
};

}  // namespace

TEST_F(Pages, VolumesActAtOnceAndOnlyChangesAreStored) {
  Open(BuildSoundPage);
  QLineEdit& music = Nth<QLineEdit>(1);
  // The first text is cut to the maximum of 100, and the second is refused and leaves that 100 in
  // place.
  for (const char* typed : {"250", "x"}) {
    music.selectAll();
    music.insert(typed);
    EXPECT_EQ(music.text(), "100");
  }
  EXPECT_EQ(MusicGetVolume(), 10'000);

  QSlider& effects = Nth<QSlider>(2);
  const size_t sounds = DirectSound::Instance()->LiveSounds().size();
  // While the slider is held, a sound plays at the new volume; letting go must remove it, so the
  // count returns to its start.
  effects.setSliderDown(true);
  effects.setValue(10);
  EXPECT_EQ(DirectSound::Instance()->LiveSounds().back()->GetVolume(), -3320);
  effects.setSliderDown(false);
  EXPECT_EQ(DirectSound::Instance()->LiveSounds().size(), sounds);

  Click("ミュート");
  EXPECT_EQ(MusicGetVolume(), 0);
  EXPECT_FALSE(effects.isEnabled());
  Close();
  EXPECT_EQ(Stored("SoundVolume"), 10);
  EXPECT_EQ(Stored("VoiceVolume"), -1);

  Open(BuildSoundPage);
  Reset();
  Close();
  EXPECT_EQ(MusicGetVolume(), 3500);
  EXPECT_EQ(Stored("SoundVolume"), -1);
}

TEST_F(Pages, TheMessagePageCopesWithOddStoredValues) {
  WriteWindowColor({.hue = -500, .saturation = 999, .value = 255, .alpha = 300});
  WriteRegistryDword(5, main_section, "MsgAutoUnit");
  Open(BuildMessagePage);
  EXPECT_EQ(Nth<QSlider>(2).value(), 2);
  Nth<QSlider>(0).setValue(128);
  Nth<QSlider>(2).setValue(4);
  // The top byte is the 128 of the first slider. The rest is pure red, so the hue of -500 counted
  // as 0 and the saturation of 999 as full.
  EXPECT_EQ(WndColor, 0x80FF0000);
  Close();
  EXPECT_EQ(Stored("MsgAutoInterval"), 300);

  Open(BuildMessagePage);
  Reset();
  Close();
  EXPECT_EQ(WndColor, 0xC8FFFFFF);
  EXPECT_FALSE(RegistryValueExists(main_section, "WndColorHSV"));
}

TEST_F(Pages, AGroupOfVoicesKeepsItsOwnSwitchesAndItsSecrets) {
  constexpr size_t unmet_woman = 15;
  Open(BuildVoicePage);
  Click(" Tobin");
  Click("男性");
  EXPECT_EQ(GetVoiceVolume("Me01", false), 0);
  // Switching the group back on restores Me01 to 100 but leaves To01 at 0, because Tobin was
  // switched off by himself.
  Click("男性");
  EXPECT_EQ(GetVoiceVolume("Me01", false), 100);
  EXPECT_EQ(GetVoiceVolume("To01", false), 0);
  Click("女性");
  Reset();
  EXPECT_EQ(GetVoiceVolume("To01", false), 100);
  EXPECT_EQ(GetVoiceVolume("La01", false), 100);
  EXPECT_FALSE(ReadStoredVoiceSetting(unmet_woman));
}

TEST_F(Pages, LeavingFullScreenShrinksAWindowThatWouldNotFit) {
  Open(BuildEnvironmentPage);
  Click("最高品質の解像度に設定する");
  EXPECT_EQ(Stored("ScreenWidth"), game.host().monitors().front().width());
  Click("フルスクリーンで起動する(&F)");
  EXPECT_EQ(Stored("ScreenWidth"), 1024);
  Click("垂直同期を行う(&V)");
  EXPECT_EQ(Stored("Vsync"), 0);
  EXPECT_EQ(Stored("MipMap"), -1);
  Reset();
  EXPECT_EQ(Stored("Vsync"), -1);

  // The width changes behind the open page, and even the unrelated mipmap switch brings it back to
  // 1024.
  WriteRegistryDword(game.host().monitors().front().width(), main_section, "ScreenWidth");
  Click("ミップマップを使用する(&M)");
  EXPECT_EQ(Stored("ScreenWidth"), 1024);
}

TEST_F(Pages, TheOtherPageResetsWhatItShowsAndKeepsWhatItDoesNot) {
  WriteRegistryDword(0, main_section, "ShadowEnable");
  WriteRegistryDword(0, main_section, "WindowDisguiseType");
  Open(BuildOtherPage);
  Reset();
  EXPECT_EQ(WindowDisguiseType, 2);
  Close();
  EXPECT_EQ(Stored("WindowDisguiseType"), -1);
  // This page does not show the shadow setting, so its reset must leave the stored 0 alone.
  EXPECT_EQ(Stored("ShadowEnable"), 0);
}

TEST_F(Pages, ASupportMailCarriesTheLogAsItIs) {
  UseOwnInstallation();
  Play("wait 1");
  const std::string log = folder.log();
  for (const bool with_extra : {false, true}) {
    if (with_extra) folder.write(GetResourcePath(ResourceKey::Document, "support.txt"), "extra");
    SendSupportMail();
    EXPECT_EQ(QApplication::clipboard()->text(), platform::to_qt(with_extra ? log + "extra" : log));
    // Sending the mail must not add to the log that it carries.
    EXPECT_EQ(folder.log(), log);
  }
  EXPECT_THAT(game.host().opened.back(), testing::StartsWith("mailto:"));
}

TEST_F(Pages, TheWebPagesAndTheSupportAddressAreSettings) {
  UseOwnInstallation();
  Play("wait 1");
  // Without a stored address the link opens nothing, so the count must stay the same.
  const size_t opened = game.host().opened.size();
  OpenLink(link_number::shop);
  EXPECT_EQ(game.host().opened.size(), opened) << "no address is built in";
  WriteRegistryValue(RegistryHive::Product, main_section, shop_page_setting,
                     platform::Setting::text("https://example.org/shop/"));
  WriteRegistryValue(RegistryHive::Product, main_section, support_address_setting,
                     platform::Setting::text("help@example.org"));
  OpenLink(link_number::shop);
  EXPECT_EQ(game.host().opened.back(), "https://example.org/shop/");
  SendSupportMail();
  EXPECT_THAT(game.host().opened.back(), testing::StartsWith("mailto:help@example.org?subject="));
}

TEST(SpeedSample, WritesRestsAndStartsAgain) {
  SpeedSample sample;
  // At 0.125 seconds a character, 0.3 / 0.125 = 2.4 gives two characters; after 1.9 seconds there
  // are 15, or 30 bytes in Shift-JIS. The full text still rests at 2.3 seconds and has started
  // over at 2.4.
  EXPECT_EQ(sample.Advance(0.3, 0.125), "メッ"_sjis);
  EXPECT_EQ(sample.Advance(1.6, 0.125).size(), 30u);
  EXPECT_EQ(sample.Advance(0.4, 0.125).size(), 30u);
  EXPECT_EQ(sample.Advance(0.1, 0.125), "");
  // With no time per character the whole text appears at once.
  EXPECT_EQ(sample.Advance(0, 0).size(), 30u);
}
