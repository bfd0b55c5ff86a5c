/*
 * Plays generated wave files into a captured output and checks volumes, lifetimes and lookups by
 * the level that comes out. The listener's clock drives playback, fades and the removal of
 * finished sounds, so a test has to run it before it sees their effect. The test file has a
 * constant level of 10000 for 1.5 s, which makes sounds that overlap simply add up.
 */
#include "device/sound/direct_sound.h"

#include <gmock/gmock.h>

#include "device/sound/volume.h"
#include "device/support/listener.h"

namespace {

using platform::Result;

TEST(SoundVolume, ConvertsGainsAndPans) {
  // The values fit 3320 * log10(gain), cut to a whole number and held between -10000 and 0: 0.5
  // gives -999, and 0.0001 would give -13280. Pans mirror this for the quieter side.
  const std::pair<double, int> gains[] = {{-1, -10000}, {0, -10000}, {0.0001, -10000}, {0.001, -9960},
                                          {0.1, -3320}, {0.5, -999}, {1, 0},           {7, 0}};
  for (const auto& [gain, attenuation] : gains) EXPECT_EQ(GainToAttenuation(gain), attenuation) << gain;
  const std::pair<double, int> pans[] = {{-2, -10000}, {-0.5, -999}, {0, 0}, {0.5, 999}, {1, 10000}};
  for (const auto& [pan, converted] : pans) EXPECT_EQ(PanToDirectSound(pan), converted) << pan;

  EXPECT_EQ(velmo::sound::scale_volume(-2000, 0.5), -2999);
  EXPECT_EQ(velmo::sound::scale_volume(-10000, 2), -10000);
  // A volume above 0 counts as 0 before the gain is added; otherwise this would be -699.
  EXPECT_EQ(velmo::sound::scale_volume(300, 0.5), -999);
}

class Sounds : public testing::Test {
 protected:
  Sounds() { ear.write("a.wav", Level(10000, 1.5)); }

  static size_t LiveCount() { return DirectSound::Instance()->LiveSounds().size(); }

  Listener ear;
};

TEST_F(Sounds, TheLimitCapsEverySoundAndGivesItsVolumeBack) {
  const Ref<DSSound> sound = LoadSound("a.wav");
  sound->SetVolume(-2000);
  sound->Play(true);
  EXPECT_EQ(ear.level(), 1000);
  DirectSound::SetVolumeLimit(-4000);
  // The limit of -4000 is -40 dB, a hundredth of 10000. It caps the output without overwriting the
  // sound's own -2000, which returns below.
  EXPECT_EQ(ear.level(), 100);
  DirectSound::SetVolumeLimit(0);
  EXPECT_EQ(ear.level(), 1000);
}

TEST_F(Sounds, ASoundCreatedInSilenceStaysSilent) {
  PlaySoundFile("a.wav", -2000);
  DirectSound::SetVolumeLimitForNewSounds(-10000);
  PlaySoundFile("a.wav", 0);
  EXPECT_EQ(ear.level(), 1000);
  DirectSound::SetVolumeLimit(0);
  // Lifting the limit doesn't wake the second sound, which would bring the level to 11000.
  EXPECT_EQ(ear.level(), 1000);
}

TEST_F(Sounds, UnattendedSoundsGoWithinASecondOfTheirEnd) {
  const Ref<DSSound> deleted = LoadSound("a.wav"), released = LoadSound("a.wav");
  deleted->PlayAndDelete();
  released->PlayAndRelease();
  LoadSound("a.wav")->PlayAndRelease();
  EXPECT_EQ(ear.run(1.2).back().left, 30000);
  EXPECT_EQ(LiveCount(), 3u);
  ear.run(0.8);
  // The deleted sound leaves the device although the test still holds it. The released one stays
  // for as long as it is held, so only that one can be heard again below.
  EXPECT_EQ(LiveCount(), 1u);

  deleted->Play();
  released->Play();
  EXPECT_EQ(ear.level(), 10000);
}

TEST_F(Sounds, FadesInAHundredSteps) {
  const Ref<DSSound> sound = LoadSound("a.wav");
  sound->Fade(-2050, 2000);
  // A step lasts 20 ms and changes the volume by -20.5, cut to -20: 50 steps give -1000 and 99
  // give -1980. The last step sets the target itself, which makes up for the rounding.
  ear.run(1);
  EXPECT_EQ(sound->GetVolume(), -1000);
  ear.run(0.99);
  EXPECT_EQ(sound->GetVolume(), -1980);
  ear.run(0.5);
  EXPECT_EQ(sound->GetVolume(), -2050);
}

TEST_F(Sounds, TellsTheTimeLeft) {
  const Ref<DSSound> sound = LoadSound("a.wav");
  sound->Play();
  ear.run(0.5);
  EXPECT_DOUBLE_EQ(sound->GetRemainingTime(), 1);
  sound->Stop();
  EXPECT_DOUBLE_EQ(sound->GetRemainingTime(), 1.5);
  sound->Play(true);
  EXPECT_TRUE(std::isinf(sound->GetRemainingTime()));
}

TEST_F(Sounds, FindsTheOldestOfAName) {
  const Ref<DSSound> nameless = LoadSound("a.wav"), older = LoadSound("a.wav"), newer = LoadSound("a.wav");
  older->SetName("rain");
  newer->SetName("rain");
  DirectSound& device = *DirectSound::Instance();
  // Names are compared with their case, and an empty name finds nothing, although a nameless sound
  // exists.
  EXPECT_FALSE(device.FindSound("Rain") || device.FindSound(""));
  EXPECT_EQ(device.FindSound("rain"), older);
  older->Delete();
  EXPECT_EQ(device.FindSound("rain"), newer);
}

TEST_F(Sounds, HoldersOutliveTheDevice) {
  const Ref<DSSound> sound = LoadSound("a.wav");
  sound->PlayAndDelete();
  DirectSound::Destroy();
  sound->Fade(-100, 100);
  sound->PlayAndRelease();
  ear.run(2);
  EXPECT_FALSE(sound->IsPlaying());
  // PlayAndRelease must not give up the reference that the test holds, even with the device gone.
  EXPECT_EQ(sound->RefCount(), 1);
  EXPECT_EQ(PlaySoundFile("a.wav", 0), Result::Fail);
}

TEST_F(Sounds, LogsTheDriverAndWhatCannotBePlayed) {
  ear.write("six.wav", Tone(440, 0.1, 1000, audio::PcmFormat::of(6, 44100)));
  EXPECT_EQ(PlaySoundFile("six.wav", 0), Result::BadSoundFormat);
  EXPECT_EQ(PlaySoundFile("none.wav", 0), Result::Fail);
  for (const char* line : {"Sound Driver Name: Capture\r\nDriver Version: 1.00.00.0000",
                           "DirectSound::CreateWaveBuffer: DSERR_BADFORMAT \"six.wav\"",
                           "DirectSound::CreateWaveBuffer: E_FAIL \"none.wav\""}) {
    EXPECT_THAT(ear.folder.log(), testing::HasSubstr(line));
  }
}

}  // namespace
