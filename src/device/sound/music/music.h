#pragma once

#include <cstdint>
#include <string_view>

// Background music, for the main thread. Without a music window these functions do nothing.
// Volumes are linear, from 0 to `max_music_volume`.
//
//     MusicPlay(number - 1, GetResourcePath(ResourceKey::Music, number), MusicMode::IntroAndLoop);
//     MusicSetVolume(volume);
//     MusicPause(false);

constexpr int max_music_volume = 10'000;

enum class MusicMode {
  Once = 0,
  Loop = 1,
  IntroAndLoop = 2,  ///< Plays "bgm01a.wav" and then repeats "bgm01b.wav", or the first file if that is missing.
};

/// The values of the setting "MusicDevice".
enum class MusicDeviceKind { Stream = 1, CompactDisc = 2 };

/// Replaces any earlier music window, and answers whether there is one now. Streaming needs a `DirectSound` device.
bool CreateMusicWindow(MusicDeviceKind device);
void DestroyMusicWindow();
bool HasMusicWindow();

/// Gets a file, or a CD's track (0 is the first), ready to play. It is held until `MusicPause(false)`.
void MusicPlay(int track_index, std::string_view file_name, MusicMode mode);

/// Also puts the volume to the target of the latest fade.
void MusicStop();

void MusicPause(bool hold);
void MusicFade(int milliseconds, int target_volume);

int MusicGetVolume();
void MusicSetVolume(int volume);

/// Milliseconds since the piece began; 0 while nothing plays or the music is held.
uint32_t MusicElapsed();

/// Caps what is heard, from the next `MusicSetVolume` on.
inline int MusicVolumeLimit = max_music_volume;
