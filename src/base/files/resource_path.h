#pragma once

#include <fmt/printf.h>

#include <string>
#include <string_view>

/// The kinds of file. Each takes one name unless it says otherwise, and adds its extension to a name that has none.
/// Where two extensions are given, the second is used when no file has the first.
enum class ResourceKey {
  Program = 0,             ///< In the program's folder.
  Archive = 1,             ///< game%02d .pak, by number
  Music = 2,               ///< music\bgm%02da .wav, by number
  Movie = 3,               ///< movie\ .avi
  Document = 4,            ///< In the folder "doc".
  User = 5,                ///< In the write folder.
  Save = 6,                ///< save\save%03d .dat in the write folder, by number
  SaveInDocuments = 7,     ///< The same, straight below the user's documents.
  Temporary = 8,           ///< .tmp below the temporary folder, by folder and name
  Edit = 9,                ///< In the folder "edit" of the write folder.
  Data = 10,               ///< data\ .dat
  Sprite = 11,             ///< sprite\ .spr
  Script = 12,             ///< script\ .scb
  ScriptSource = 13,       ///< script\ .lua
  Sound = 14,              ///< sound\ .ogg, .wav
  SoundWave = 15,          ///< sound\ .wav
  Voice = 16,              ///< voice\ .ogg, .wav
  VoiceWave = 17,          ///< voice\ .wav
  Shader = 18,             ///< shader\ .fxo, .fx
  ShaderSource = 19,       ///< shader\ .fx
  Articulated = 20,        ///< articulated\ .sspj, .bpj
  ArticulatedBinary = 21,  ///< articulated\ .bpj
  Picture = 22,            ///< bmp\ .png, .jpg
  PictureJpeg = 23,        ///< bmp\ .jpg
  EffectPicture = 24,      ///< bmp\effect\ .png
  Mesh = 25,               ///< mesh\ .x
  MapMesh = 26,            ///< mesh\map\ .x
  MapWayMesh = 27,         ///< mesh\map\%sway .x
  MapPlaneMesh = 28,       ///< mesh\map\%splane .x
  ObjectMesh = 29,         ///< mesh\obj\ .x
  EnemyMesh = 30,          ///< mesh\enemy\ .x
  EffectMesh = 31,         ///< mesh\effect\ .x
  Bmd = 32,                ///< mesh\bmd\ .bmd
};

/// Names the write folder below the user's documents, such as "Maker\\Product". Start-up calls it before any thread
/// runs.
void SetFileSystemRoot(std::string_view maker_and_product);

std::string ResolveResourcePath(ResourceKey key, fmt::printf_args arguments);

/// The full game path of a resource, whether or not it exists: `GetResourcePath(ResourceKey::Data, "btItem")`.
/// An unknown key or an overlong name gives an empty text and a line in the log. Any thread may ask.
template <class... Arguments>
std::string GetResourcePath(ResourceKey key, const Arguments&... arguments) {
  return ResolveResourcePath(key, fmt::make_printf_args(arguments...));
}
