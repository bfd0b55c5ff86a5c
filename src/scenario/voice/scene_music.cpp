/*
 * Starts, stops and fades scene music, with "MusicNo" as the record of what was last asked for.
 * During a replay the requests go into `ReplayedMusic` and not to the player, though starting and
 * stopping still update the variable.
 */
#include "scenario/voice/scene_music.h"

#include <string_view>

#include "base/files/resource_path.h"
#include "base/settings/volume.h"
#include "platform/math/convert.h"
#include "scenario/choice/replay_state.h"
#include "scenario/hooks.h"
#include "scenario/voice/scene_sounds.h"
#include "script/state/scene_state.h"
#include "script/state/system_flags.h"
#include "script/variables/variables.h"

namespace {

constexpr std::string_view music_variable = "MusicNo";

void Start(const MusicRequest& request) {
  // Requests count from 1 and tracks from 0, so number 5 is track 4. Subtracting in floating point
  // avoids integer overflow.
  const int track = math::saturate(request.number - 1.0);
  MusicPlay(track, GetResourcePath(ResourceKey::Music, request.number), request.mode);
  MusicSetVolume(PercentOfLevel(request.volume, GetMusicLevel()));
  MusicPause(false);
}

}  // namespace

void PlaySceneMusic(const MusicRequest& request) {
  const bool replaying = Replay.running;
  const bool forced = MusicRestartForced;
  // A replay leaves the flag set for the first request after it.
  if (!replaying) MusicRestartForced = false;
  // For the same number, a new mode or volume is ignored as well.
  if (request.number != 0 && request.number == GetVar(music_variable) && !forced) return;

  SetVar(music_variable, request.number);
  if (replaying) {
    ReplayedMusic = request;
    return;
  }
  MusicStop();
  if (request.number != 0) Start(request);
  RefreshVariableViewerHook();
}

void StopSceneMusic() {
  SetVar(music_variable, 0);
  if (Replay.running) {
    ReplayedMusic.number = 0;
    return;
  }
  MusicStop();
  RefreshVariableViewerHook();
}

void FadeSceneMusic(int32_t volume, int32_t milliseconds) {
  if (Replay.running) {
    ReplayedMusic.volume = volume;
    return;
  }
  // While skipping, the new volume applies without a fade.
  MusicFade(SystemFlags.skip_running ? 0 : milliseconds, PercentOfLevel(volume, GetMusicLevel()));
}
