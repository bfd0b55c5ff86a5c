/*
 * Builds the sound page: a row of slider, number and mute for each volume, and a box that boosts
 * the voices. Each volume control writes its option and then runs the action of its row, which
 * passes the new levels on to the music, the movie or the sounds already loaded. Holding the
 * slider for effects or voices loops a preview that follows it. The options are saved when the
 * page closes.
 */
#include "app/dialogs/settings/pages.h"
#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "base/settings/volume.h"
#include "device/movie/movie.h"
#include "device/sound/cache/playback.h"
#include "device/sound/cache/sound_cache.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music/music.h"
#include "device/sound/volume.h"
#include "platform/text/sjis.h"

namespace {

const OptionList sound_options{&MasterVolume, &SoundVolume, &MusicVolume, &VoiceVolume, &MasterMute,
                               &SoundMute,    &MusicMute,   &VoiceMute,   &VoicePower};

// A movie follows the music setting, but takes its volume in millibels where the music takes a
// level.
void ApplyMusicLevel() {
  MusicSetVolume(GetMusicLevel());
  SetMovieVolume(GetMusicMillibels());
}

void ApplySoundLevels() {
  // Comes before the check for DirectSound, so the gains are updated even when there is no device.
  velmo::sound::set_gains(GetEffectsLevel(), GetVoiceLevel());
  if (!DirectSound::Instance()) return;
  for (const Ref<DSSound>& sound : DirectSound::Instance()->LiveSounds()) {
    // A sound without a channel belongs to neither setting and keeps its volume.
    if (sound->channel == SoundChannel::None) continue;
    const int level = sound->channel == SoundChannel::Effects ? GetEffectsLevel() : GetVoiceLevel();
    // Scales the channel's level by the sound's own share. With a full volume of 100, level 80 and
    // percent 50 give 40. Multiplying first keeps the integer division from losing the fraction.
    sound->SetVolume(LevelToAttenuation(level * sound->percent / full_volume));
  }
}

void ApplyAllLevels() {
  ApplyMusicLevel();
  ApplySoundLevels();
}

/// One row of the page.
struct volume_t {
  std::string name;
  // The two references point at the option globals, so the controls edit the options directly.
  int32_t& volume;
  int32_t& mute;
  Action apply;
  std::string volume_tip;
  std::string mute_tip;
  bool needs_device = false;

  /// Answers its slider.
  Control attach(Form row) const {
    // Captures the option behind the reference and not the row, because the volume_t is a
    // temporary that is gone long before the condition is last asked. The flag for the device is
    // copied below for the same reason.
    const Condition audible = [&mute = mute] { return !MasterMute && !mute; };
    row.Label(name).EnabledIf(audible);
    const Control slider = row.Slider(Bind(volume, apply), {0, full_volume}).Tip(volume_tip);
    slider.EnabledIf([audible, needs = needs_device] { return audible() && (!needs || DirectSound::Instance()); });
    row.Number(Bind(volume, apply), {.high = full_volume, .digits = 5, .junk_is_zero = false})
        .EnabledIf(audible)
        .Tip(volume_tip);
    row.Label("%").EnabledIf(audible);
    // Stays enabled when the rest of the row is not, or a muted row could not be switched on
    // again.
    row.Check("ミュート"_sjis, Bind(mute, apply)).Tip(mute_tip);
    return slider;
  }
};

// Returns null when the sound cannot be loaded, and the slider then works in silence.
Ref<DSSound> start_preview(SoundChannel channel, ResourceKey folder, std::string_view name) {
  Ref<DSSound> sound = LoadSound(GetResourcePath(folder, name));
  if (!sound) return nullptr;
  // Channel and percent have to be set before ApplySoundLevels, which skips sounds without a
  // channel and scales by the percent. Playing comes last so that the loop starts at the right
  // volume.
  sound->channel = channel;
  sound->percent = full_volume;
  ApplySoundLevels();
  sound->Play(true);
  return sound;
}

/// Loops a sound for as long as a slider is held.
auto Preview(SoundChannel channel, ResourceKey folder, std::string_view name) {
  // The sound sits behind a shared pointer so that copies of this closure hold the same one, and
  // letting go of the slider drops it. The name is kept as a view, so it has to refer to text that
  // outlives the page, as the constants passed here do.
  return [=, sound = std::make_shared<Ref<DSSound>>()](bool held) {
    *sound = held ? start_preview(channel, folder, name) : nullptr;
  };
}

void AddVolumes(Form table) {
  volume_t{"全体"_sjis,
           MasterVolume,
           MasterMute,
           ApplyAllLevels,
           "全体の音量を調整します。"_sjis,
           "音を鳴らさないようにします。"_sjis}
      .attach(table.Row());
  volume_t{"音楽"_sjis,
           MusicVolume,
           MusicMute,
           ApplyMusicLevel,
           "音楽の音量を調整します。"_sjis,
           "音楽を鳴らさないようにします。"_sjis}
      .attach(table.Row());
  volume_t{"効果音"_sjis,
           SoundVolume,
           SoundMute,
           ApplySoundLevels,
           "効果音の音量を調整します。"_sjis,
           "効果音を鳴らさないようにします。"_sjis}
      .attach(table.Row())
      .OnDrag(Preview(SoundChannel::Effects, ResourceKey::Sound, "se904"));
  volume_t{"音声"_sjis,
           VoiceVolume,
           VoiceMute,
           ApplySoundLevels,
           "音声の音量を調整します。"_sjis,
           "音声を鳴らさないようにします。"_sjis,
           true}
      .attach(table.Row())
      .OnDrag(Preview(SoundChannel::Voices, ResourceKey::Voice, preview_voice));
}

// Runs when the boost is switched, so that the player hears the difference. The gain is asked for
// at that moment and not kept.
void PlayVoiceSample() {
  PlaySoundFile(GetResourcePath(ResourceKey::Voice, preview_voice), LevelToAttenuation(GetVoiceLevel()),
                velmo::sound::voice_file_gain());
}

void ResetSound() {
  ResetOptions(sound_options);
  ResetOptions({&MusicDevice});
  // The boost's gain is a variable of its own outside the options, so it is put back by hand
  // before the levels are applied.
  velmo::sound::voice_boost_gain = velmo::sound::default_voice_boost_gain;
  ApplyAllLevels();
}

}  // namespace

void BuildSoundPage(Form page) {
  constexpr int slider_column = 1;
  AddVolumes(page.Group("音量"_sjis).Table(slider_column));
  page.Check("音声を大きくする"_sjis, Bind(VoicePower, PlayVoiceSample)).Tip("音声の音量を増幅します。"_sjis);
  page.ResetButton(ResetSound);
  page.OnClose([] { SaveOptions(sound_options); });
}
