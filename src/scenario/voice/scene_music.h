#pragma once

#include <cstdint>

#include "device/sound/music/music.h"

// The music of a story scene. The variable "MusicNo" holds its number, or 0 for none.

struct MusicRequest {
  int32_t number = 0;
  MusicMode mode = MusicMode::Once;
  int32_t volume = 0;  ///< In percent of the level in the settings.
};

/// During a replay the functions below play nothing. They leave here what is to be heard when it ends.
inline MusicRequest ReplayedMusic;

/// The music that plays already goes on as it is, unless `MusicRestartForced` is set. Number 0 stops it.
void PlaySceneMusic(const MusicRequest& request);
void StopSceneMusic();
void FadeSceneMusic(int32_t volume, int32_t milliseconds);
