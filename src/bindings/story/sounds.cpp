/*
 * Lets scripts play and stop music, sound effects, voices and movies. Fade times arrive in seconds
 * and are passed on in milliseconds. During a replay no voice or movie is started, though a voice
 * can still be entered in the message window. A movie is started here, ends through the handler
 * attached to it, and is polled by scripts through _waitmovie.
 */
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "base/settings/volume.h"
#include "bindings/families.h"
#include "device/cursor/cursor.h"
#include "device/movie/movie.h"
#include "device/screen/dialog_mode.h"
#include "platform/math/convert.h"
#include "scenario/choice/replay_state.h"
#include "scenario/message/message_window.h"
#include "scenario/message/voice_list.h"
#include "scenario/picture/face.h"
#include "scenario/picture/scene_visuals.h"
#include "scenario/skip/reading_modes.h"
#include "scenario/voice/scene_music.h"
#include "scenario/voice/scene_sounds.h"
#include "scenario/voice/voice_player.h"
#include "scenario/voice/voice_settings.h"
#include "script/state/system_flags.h"

namespace bindings {
namespace {

int32_t Milliseconds(double seconds) { return math::saturate(seconds * 1000); }

/// A negative `loop` leaves it to the name: only a sound that has one can be stopped again.
void StartSound(std::string_view file, std::string_view name, int32_t volume, int32_t loop) {
  // With -1, a sound named "rain" loops and an unnamed one plays once. Otherwise only 1 loops, so
  // 0 and 2 both play once.
  PlaySceneSound(file, name, volume, loop < 0 ? !name.empty() : loop == 1);
}

// The voice is added to the message window before anything plays, so a replay records it too. A
// replay then answers true without playing, and the script goes on as if the voice had started.
bool StartVoice(std::string_view voice) {
  if (!SystemFlags.backlog_off) GetMessageWindow().AddVoice(voice);
  return Replay.running || PlayVoice(voice);
}

// Takes a plain pointer so that a missing argument can arrive as null. Null is tested first,
// because a string_view can't be built from it; null and "*" both ask about any voice.
double VoiceTime(const char* voice) {
  const bool any_voice = !voice || std::string_view(voice) == "*";
  return any_voice ? GetVoiceTime(std::nullopt) : GetVoiceTime(voice);
}

// Only the end of the movie is acted on. The answer is false for that event as well as for the
// others.
bool OnMovieEvent(MovieEvent event) {
  if (event != MovieEvent::Complete) return false;
  StopMovie();
  CycleDialogMode();
  return false;
}

// The face and the visuals are cleared before the checks, so the scene is left in the same state
// whether the movie plays or not. False means that no movie runs: in a replay, with MovieSkip on,
// or when it can't be opened.
bool StartMovie(std::string_view name) {
  ShowFace({});
  ReleaseVisual(std::nullopt);
  if (Replay.running || MovieSkip) return false;
  if (failed(PlayMovie(GetResourcePath(ResourceKey::Movie, name)))) return false;
  // The handler is attached before Play, so that even an early Complete event reaches it.
  // CurrentMovie is used only after PlayMovie has succeeded.
  CurrentMovie()->on_event = OnMovieEvent;
  CurrentMovie()->Play();
  SetMovieVolume(GetMusicMillibels());
  InterruptSkipAndAuto();
  SetCursorState(cursor_state::hidden);
  return true;
}

void BindMusic(Module& module) {
  module.Function("_playmusic", [](int32_t number, MusicMode mode, int32_t volume) {
    PlaySceneMusic({number, mode, volume});
  });
  module.Function("_stopmusic", StopSceneMusic);
  module.Function("_volume", [](int32_t volume, double time) { FadeSceneMusic(volume, Milliseconds(time)); });
}

void BindEffects(Module& module) {
  module.Function("_playsound", StartSound);
  // An empty name stops all scene sounds, since an unnamed sound can't be singled out.
  module.Function("_stopsound", [](std::string_view name) { name.empty() ? StopSceneSounds() : StopSceneSound(name); });
  module.Function("_fadesound", [](std::string_view name, int32_t volume, double time) {
    FadeSceneSound(name, volume, Milliseconds(time));
  });
}

void BindVoices(Module& module) {
  module.Function("_playvoice", StartVoice);
  module.Function("_stopvoice", StopAllVoices);
  module.Function("_getvoicetime", VoiceTime);
  module.Function("_is_onceplayvoice", IsVoiceKnown);
  module.Function("_getvoicevolume", [](std::string_view voice) { return GetVoiceVolume(voice, true); });
  module.Function("_fadevoice", [](int32_t volume, double time) { FadeVoices(volume, Milliseconds(time)); });
}

}  // namespace

void BindSounds(Module& module) {
  BindMusic(module);
  BindEffects(module);
  BindVoices(module);
  module.Function("_playmovie", StartMovie);
  // Turning MovieSkip on ends a script's wait even if a movie is still playing.
  module.Function("_waitmovie", [] { return IsMoviePlaying() && !MovieSkip; });
  module.Function("_stopmovie", StopMovie);
}

}  // namespace bindings
