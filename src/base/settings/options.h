#pragma once

#include <cstdint>
#include <vector>

// The player's settings, each under the name it has in the section "main". Start-up reads them with `LoadOptions`,
// the settings dialogs change them, and the rest of the game consults them. Switches are 0 or not.

// Messages and story scenes.
inline int32_t MsgSkipUnseen = 0;
inline int32_t MsgSkipLowCancel = 0;
inline int32_t TextSpeed = 8;
inline int32_t MsgAutoInterval = 1000;  ///< Milliseconds.
inline int32_t MsgAutoUnit = 60;        ///< Milliseconds for two bytes of text.
inline int32_t MsgAutoNoVoiceToSkip = 0;
inline int32_t MsgUseRuby = 1;
inline int32_t MsgAlreadyColor = 0;
inline int32_t MsgBtnAutoHide = 0;
inline int32_t VoiceSkip = 0;
inline int32_t AdvEffectEnable = 1;
inline int32_t AdvCacheStand = 0;  ///< When it is not stored, 1 on a machine with at least 1 GiB of memory.
inline int32_t AdvNude = 0;
inline int32_t LimitDifferenceCG = 0;
inline int32_t HSceneSkip = 1;

// Sound. Volumes are percentages; base/settings/volume.h turns them into levels.
inline constexpr int32_t full_volume = 100;
inline constexpr int32_t default_sound_volume = 95;
inline constexpr int32_t default_music_volume = 35;
inline int32_t MasterVolume = full_volume;
inline int32_t SoundVolume = default_sound_volume;
inline int32_t MusicVolume = default_music_volume;
inline int32_t VoiceVolume = full_volume;
inline int32_t MasterMute = 0;
inline int32_t SoundMute = 0;
inline int32_t MusicMute = 0;
inline int32_t VoiceMute = 0;
inline int32_t VoicePower = 0;
inline int32_t MusicDevice = 1;  ///< 1 the sound device, 2 CD audio.

// The window and movies.
inline int32_t PauseInactive = 0;
inline int32_t DwmComposition = 1;
inline int32_t MovieSkip = 0;
inline int32_t EvrMode2 = 0;  ///< Positive for the newer movie renderer, negative for the older, 0 by the system.
inline int32_t WindowDisguiseType = 2;
inline int32_t FullScreenDisguiseType = 2;
inline int32_t CaptureFormat = 1;  ///< The image file format of screenshots.

// Graphics.
inline int32_t MipMap = 1;
inline int32_t ShaderEnable = 1;
inline int32_t ShadowEnable = 1;
inline int32_t GlareEnable = 1;
inline int32_t BumpEnable = 1;
inline int32_t ReflectLevel = 1;
inline int32_t FieldReduce = 0;  ///< Field and effect textures are halved this many times.
inline int32_t CharReduce = 0;   ///< The same for characters.
inline int32_t TextureFilterMin = 1;
inline int32_t TextureFilterMag = 1;

// Menus, the cursor and other input.
inline int32_t BalloonEnable = 1;
inline int32_t BalloonTime = 500;  ///< Milliseconds.
inline int32_t HWCursor = 1;
inline int32_t CursorAutoMove = 1;
inline constexpr int32_t slowest_cursor_speed = 4;
inline int32_t CursorSpeed = slowest_cursor_speed;  ///< Each step of a glide covers one part in this many, 1 to 4.
inline int32_t CursorImage = 2;
inline int32_t WheelEnable = 1;
inline int32_t PadEnable = 1;
inline int32_t PadState = 0;  ///< Positive when the player has chosen a pad.

// Battles.
inline int32_t BattleDifficulty = 0;
inline int32_t BattleAutoNext = 1;
inline int32_t BattleGridLine3 = 0;
inline int32_t BattleCameraHReverse = 0;
inline int32_t BattleCameraVReverse = 0;

// The network.
inline int32_t ConnectNetwork = 1;
inline int32_t AutoUpdate = 1;

/// Reads all of the above, and the window colour. A value that is not stored takes the one that it has before any is
/// read, whatever a game before in the process left.
void LoadOptions();

/// Gives all of the above, and the window colour, the values that they have before `LoadOptions`, and leaves what is
/// stored as it is.
void RestoreInitialOptions();

/// Some of the above: `SaveOptions({&TextSpeed, &MsgUseRuby})`.
using OptionList = std::vector<int32_t*>;

/// One that is at its default and was never stored stays out of the file.
void SaveOptions(const OptionList& list);

/// Gives them their defaults, and deletes what is stored of them.
void ResetOptions(const OptionList& list);

/// Deletes what is stored of them, and leaves their values as they are.
void ForgetOptions(const OptionList& list);

inline bool UseNewMovieRenderer() { return EvrMode2 >= 0; }
