/*
 * Turns a resource key and its arguments into a full game path by looking the key up in a table.
 * The rule found there gives the base folder, a printf-style name and a default extension, and may
 * name a second key to use when no file is found. The only state that changes is the write folder:
 * it starts as the documents drive, and `SetFileSystemRoot` replaces it without a lock.
 */
#include "base/files/resource_path.h"

#include <algorithm>
#include <optional>

#include "base/files/file_access.h"
#include "base/log/log.h"
#include "platform/files/drives.h"
#include "platform/files/game_path.h"

namespace {

constexpr size_t max_path_size = 519;

enum class BaseFolder { Program, Write, Temporary, Documents };

struct PathRule {
  ResourceKey key;
  BaseFolder base;
  std::string_view name_format;
  std::string_view default_extension;
  // Used when the path of this rule leads to no file on disk or in the archives.
  std::optional<ResourceKey> fall_back;
};

// Each format must suit the arguments that callers pass for its key, because they arrive
// type-erased and the compiler cannot compare the two. `Save` with the number 7 gives
// `save\save007.dat` below the write folder. The rules named as a fall-back have none themselves,
// so a search tries at most two; a circle of them would recurse without end when no file exists.
constexpr PathRule ResourcePathTable[] = {
    {ResourceKey::Program, BaseFolder::Program, "%s"},
    {ResourceKey::Archive, BaseFolder::Program, "game%02d", ".pak"},
    {ResourceKey::Music, BaseFolder::Program, "music\\bgm%02da", ".wav"},
    {ResourceKey::Movie, BaseFolder::Program, "movie\\%s", ".avi"},
    {ResourceKey::Document, BaseFolder::Program, "doc\\%s"},
    {ResourceKey::User, BaseFolder::Write, "%s"},
    {ResourceKey::Save, BaseFolder::Write, "save\\save%03d", ".dat"},
    {ResourceKey::SaveInDocuments, BaseFolder::Documents, "save\\save%03d", ".dat"},
    {ResourceKey::Temporary, BaseFolder::Temporary, "%s\\%s", ".tmp"},
    {ResourceKey::Edit, BaseFolder::Write, "edit\\%s"},
    {ResourceKey::Data, BaseFolder::Program, "data\\%s", ".dat"},
    {ResourceKey::Sprite, BaseFolder::Program, "sprite\\%s", ".spr"},
    {ResourceKey::Script, BaseFolder::Program, "script\\%s", ".scb"},
    {ResourceKey::ScriptSource, BaseFolder::Program, "script\\%s", ".lua"},
    {ResourceKey::Sound, BaseFolder::Program, "sound\\%s", ".ogg", ResourceKey::SoundWave},
    {ResourceKey::SoundWave, BaseFolder::Program, "sound\\%s", ".wav"},
    {ResourceKey::Voice, BaseFolder::Program, "voice\\%s", ".ogg", ResourceKey::VoiceWave},
    {ResourceKey::VoiceWave, BaseFolder::Program, "voice\\%s", ".wav"},
    {ResourceKey::Shader, BaseFolder::Program, "shader\\%s", ".fxo", ResourceKey::ShaderSource},
    {ResourceKey::ShaderSource, BaseFolder::Program, "shader\\%s", ".fx"},
    {ResourceKey::Articulated, BaseFolder::Program, "articulated\\%s", ".sspj", ResourceKey::ArticulatedBinary},
    {ResourceKey::ArticulatedBinary, BaseFolder::Program, "articulated\\%s", ".bpj"},
    {ResourceKey::Picture, BaseFolder::Program, "bmp\\%s", ".png", ResourceKey::PictureJpeg},
    {ResourceKey::PictureJpeg, BaseFolder::Program, "bmp\\%s", ".jpg"},
    {ResourceKey::EffectPicture, BaseFolder::Program, "bmp\\effect\\%s", ".png"},
    {ResourceKey::Mesh, BaseFolder::Program, "mesh\\%s", ".x"},
    {ResourceKey::MapMesh, BaseFolder::Program, "mesh\\map\\%s", ".x"},
    {ResourceKey::MapWayMesh, BaseFolder::Program, "mesh\\map\\%sway", ".x"},
    {ResourceKey::MapPlaneMesh, BaseFolder::Program, "mesh\\map\\%splane", ".x"},
    {ResourceKey::ObjectMesh, BaseFolder::Program, "mesh\\obj\\%s", ".x"},
    {ResourceKey::EnemyMesh, BaseFolder::Program, "mesh\\enemy\\%s", ".x"},
    {ResourceKey::EffectMesh, BaseFolder::Program, "mesh\\effect\\%s", ".x"},
    {ResourceKey::Bmd, BaseFolder::Program, "mesh\\bmd\\%s", ".bmd"},
};

// Never destroyed, because the destructors of other statics still log.
std::string& WriteFolder() {
  static auto& folder = *new std::string(platform::documents_drive);
  return folder;
}

std::string_view PathOf(BaseFolder base) {
  switch (base) {
    case BaseFolder::Program: return platform::program_drive;
    case BaseFolder::Write: return WriteFolder();
    case BaseFolder::Temporary: return platform::temporary_drive;
    case BaseFolder::Documents: return platform::documents_drive;
  }
  return {};
}

std::string Refuse(std::string_view path) {
  LogPrintf("Warning: File not found. \"%s\"", path);
  return {};
}

}  // namespace

void SetFileSystemRoot(std::string_view maker_and_product) {
  // The closing backslash is needed because `ResolveResourcePath` joins folder and name without
  // adding one.
  WriteFolder() = fmt::sprintf("%s%s\\", platform::documents_drive, maker_and_product);
}

std::string ResolveResourcePath(ResourceKey key, fmt::printf_args arguments) {
  const PathRule* const rule = std::ranges::find(ResourcePathTable, key, &PathRule::key);
  if (rule == std::end(ResourcePathTable)) return Refuse("");

  std::string path = std::string(PathOf(rule->base)) + fmt::vsprintf(fmt::string_view(rule->name_format), arguments);
  // For `Data`, "btItem" becomes `data\btItem.dat`, while "btItem.bin" keeps its own extension.
  if (platform::extension_of(path).empty()) path += rule->default_extension;
  // A path of 519 bytes passes and one of 520 is refused, before the disk is searched for it.
  if (path.size() > max_path_size) return Refuse(path);
  // The second rule starts from the same arguments, not from the finished path, so it can add its
  // own extension. Its path is returned even if that file is missing too. Keys without a fall-back
  // skip the search and cost no disk access.
  if (rule->fall_back && !FindFile(path)) return ResolveResourcePath(*rule->fall_back, arguments);
  return path;
}
