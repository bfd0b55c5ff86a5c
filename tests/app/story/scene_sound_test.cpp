/*
 * Checks the volume, life and end of voices, scene sounds, music and movies as scripts command
 * them. Settings are percentages, while a playing sound reports a level from -10000 to 0. Changed
 * voice settings take effect only after ReadVoiceSettings, so the tests write the registry first
 * and then call it. VoiceList and SceneSounds hold what is playing, and are read after each
 * command.
 */
#include "app/support/tale_test.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "device/sound/direct_sound.h"
#include "device/support/test_movie.h"
#include "scenario/message/voice_list.h"
#include "scenario/voice/scene_music.h"
#include "scenario/voice/scene_sounds.h"
#include "scenario/voice/voice_characters.h"
#include "scenario/voice/voice_player.h"
#include "scenario/voice/voice_settings.h"
#include "script/state/scene_state.h"

namespace {

class SceneAudio : public TaleTest {
 protected:
  SceneAudio() {
    WriteTale("function labels.top() while true do idle() end end function run(code) loadstring(code)() end");
    Play("wait 1");
  }

  // A Lua assert that fails makes the call fail, so the script's own conditions are tested through
  // here too.
  static void Lua(std::string code) { ASSERT_TRUE(CallScriptFunction("run", {std::move(code)})); }
};

TEST_F(SceneAudio, AVoicesVolumeFollowsItsCharacterAndGroup) {
  WriteRegistryDword(0, voice_section, "female");
  WriteRegistryDword(40, voice_section, "TOBIN");
  // The volume in the low part is 100, but the bit above it silences the character, and so Gl01
  // gives 0.
  WriteRegistryDword(0x10000 | 100, voice_section, "GLOOM");
  ReadVoiceSettings();
  // The first two letters name the character, in either case, so tO5 finds TOBIN. Mi01 gets its 0
  // from the group "female", and a prefix that fits nobody plays at 100.
  const std::pair<const char*, int> cases[] = {{"tO5", 40}, {"Gl01", 0},  {"Mi01", 0}, {"Me01", 100},
                                               {"zz", 100}, {"_Mi", 100}, {"*To", 0},  {"", 0}};
  for (const auto& [voice, volume] : cases) EXPECT_EQ(GetVoiceVolume(voice, false), volume) << voice;
  SetVoiceSetting(1303, 250, true);
  // The 250 is limited to 100.
  EXPECT_EQ(GetVoiceVolume("To01", false), 100);
}

TEST_F(SceneAudio, ACharacterIsKnownOnceHeardAndItsLastVoiceIsStored) {
  EXPECT_FALSE(IsVoiceKnown("Ko01"));
  EXPECT_TRUE(IsVoiceKnown("To01"));
  // Asking for the length of one voice is enough to make the character known, and for that voice
  // to be stored as the last.
  EXPECT_GT(GetVoiceTime("Ko02"), 0);
  EXPECT_TRUE(IsVoiceKnown("Ko01"));
  SaveLastVoices();
  EXPECT_EQ(GetLastVoice(*FindVoiceCharacter("Ko")), "Ko02");
}

TEST_F(SceneAudio, TheVoicesOfAPageSoundTogetherAndTheNextPageCutsThemOff) {
  WriteRegistryDword(50, voice_section, "TOBIN");
  ReadVoiceSettings();
  Lua("_playvoice 'Mi01' _playvoice 'To01' _text 'Hello!' _page(1, 0, false)");
  ASSERT_EQ(VoiceList.sounds.size(), 2);
  EXPECT_EQ(VoiceList.sounds[0]->GetVolume(), 0);
  EXPECT_NEAR(VoiceList.sounds[1]->GetVolume(), -1000, 1);  // Half the gain is ten decibels.
  EXPECT_EQ(GetVoiceTime(std::nullopt), GetVoiceTime("To01"));
  // The page has ended, so this voice clears the list before it joins it. Within one page, voices
  // add up.
  Lua("_playvoice 'Ko01'");
  EXPECT_EQ(VoiceList.sounds.size(), 1);
}

TEST_F(SceneAudio, FadingTheVoicesBringsThemToOneLevelInAHundredSteps) {
  WriteRegistryDword(25, voice_section, "TOBIN");
  ReadVoiceSettings();
  Lua("_playvoice 'Mi01' _playvoice 'To01' _fadevoice(25, 2)");
  ASSERT_EQ(VoiceList.sounds.size(), 2);
  // At 25% the gain is halved twice, about -2000. The target is then 25 × 8000 / 100 - 10000 =
  // -8000, for both voices alike.
  const int quarter = VoiceList.sounds[1]->GetVolume();
  // A quarter of the level at which the last voice began.
  const int target = 25 * (quarter + 10000) / 100 - 10000;
  // Half of the 2 seconds: both voices are on their way, and neither has arrived.
  Play("wait 60");
  EXPECT_THAT(VoiceList.sounds[0]->GetVolume(), testing::AllOf(testing::Lt(0), testing::Gt(target)));
  EXPECT_THAT(VoiceList.sounds[1]->GetVolume(), testing::AllOf(testing::Lt(quarter), testing::Gt(target)));
  Play("wait 120");
  EXPECT_EQ(VoiceList.sounds[0]->GetVolume(), target);
  EXPECT_EQ(VoiceList.sounds[1]->GetVolume(), target);
}

TEST_F(SceneAudio, ANamedSoundLoopsUntilItIsReplacedOrStopped) {
  SoundVolume = 100;
  Lua("_playsound('night', 'air', 100, -1) _playsound('knock', '', 100, -1)");
  // Only the sound that was given a name is listed, although both were started in the same way.
  ASSERT_EQ(SceneSounds.size(), 1);
  // The reference keeps the first sound alive after its replacement, so that it can be asked
  // whether it stopped.
  const Ref<DSSound> first = SceneSounds[0].sound;
  Lua("_playsound('night', 'air', 50, -1)");
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(SceneSounds.at(0).sound->GetVolume(), -5000);
  Lua("_fadesound('air', 80, 1)");
  Play("wait 120");
  EXPECT_EQ(SceneSounds.at(0).sound->GetVolume(), -2000);
  SoundMute = 1;
  Lua("_stopsound '' _playsound('night', 'air', 100, 1)");
  EXPECT_FALSE(DirectSound::Instance()->FindSound("air"));
}

TEST_F(SceneAudio, TheSameMusicGoesOnUnlessAGameWasLoaded) {
  Lua("_playmusic(2, 2, 50)");
  Play("wait 30");
  Lua("_playmusic(2, 2, 100)");
  // The repeated call is passed over entirely, its new volume included. The forced restart below
  // lets the same call through.
  EXPECT_EQ(MusicGetVolume(), GetMusicLevel() / 2);
  MusicRestartForced = true;
  Lua("_playmusic(2, 2, 100)");
  EXPECT_EQ(MusicGetVolume(), GetMusicLevel());
  Lua("_playmusic(0, 0, 0) assert(GetVar 'MusicNo' == 0)");
}

TEST_F(SceneAudio, AMovieEndsByItselfOrByAKeyAndMayBeSkipped) {
  folder.write("movie\\op.avi", formats::avi_file(TestMovie()));
  // The movie must end both when a key cuts it short and when it is left to run out within 180
  // frames.
  for (const char* ending : {"key Escape", "wait 180"}) {
    Lua("assert(_playmovie 'op' and _waitmovie())");
    Play(ending);
    Lua("assert(not _waitmovie())");
  }
  MovieSkip = 1;
  Lua("_layer('gate', '', 0, 0, 0, 0, -1, -1, -1) assert(not _playmovie 'op' and not _is_exist('BG', 3))");
}

}  // namespace
