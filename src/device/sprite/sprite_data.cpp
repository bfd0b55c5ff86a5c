/*
 * Builds the shared data of a sprite file and keeps a registry through which sprites find it
 * again. The registry holds plain pointers that own nothing: the constructor enters the object and
 * the destructor takes it out, so an entry lasts as long as its data. Loading parses the file,
 * then loads the textures, then compiles the animations, which pulls in the sounds they name.
 */
#include "device/sprite/sprite_data.h"

#include <utility>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/settings/options.h"
#include "device/graphics/resources/texture.h"
#include "device/sound/direct_sound.h"
#include "platform/data/byte_reader.h"
#include "platform/files/game_path.h"
#include "platform/gfx/scoped.h"
#include "platform/text/sjis.h"

namespace {

constexpr size_t max_sounds = 64;

// Never destroyed, since the data of global sprites leaves it as the process ends.
std::vector<SpriteData*>& SpriteDataList() {
  static auto& list = *new std::vector<SpriteData*>;
  return list;
}

}  // namespace

SpriteData::SpriteData(std::string_view path) : filePath(path) { SpriteDataList().push_back(this); }

SpriteData::~SpriteData() { std::erase(SpriteDataList(), this); }

Ref<SpriteData> SpriteData::Find(std::string_view path) {
  for (SpriteData* data : SpriteDataList()) {
    if (sjis::equal_ignoring_case(data->filePath, path)) return Ref(data);
  }
  return nullptr;
}

Ref<SpriteData> SpriteData::Load(std::string_view path, int mip_levels) {
  const auto bytes = LoadFile(path);
  if (!bytes) return nullptr;
  // Both the parser and the animation compiler throw `MalformedData`, so both run in here. Data
  // given up halfway leaves the registry through its destructor.
  try {
    SpriteFile file = ReadSpriteFile(*bytes);
    auto data = MakeRef<SpriteData>(path);
    if (!data->LoadTextures(file, mip_levels)) return nullptr;
    data->CompileAnimations(file);
    data->floatMoves = file.float_moves;
    data->pointLists = std::move(file.point_lists);
    data->cells = std::move(file.cells);
    return data;
  } catch (const platform::MalformedData& error) {
    LogPrintf("%s: %s \"%s\"", "SpriteData::Load", error.what(), path);
    return nullptr;
  }
}

int SpriteData::FindAnimation(std::string_view name) const {
  const auto found = name_index_.find(sjis::to_upper(name));
  return found == name_index_.end() ? -1 : found->second;
}

bool SpriteData::LoadTextures(const SpriteFile& file, int mip_levels) {
  const gfx::Scoped levels(TextureMipLevels, MipMap ? mip_levels : 1);
  // Textures and blend modes grow in step, so a cell's texture number indexes both.
  for (const SpriteFile::Texture& record : file.textures) {
    textures.push_back(D3D_LoadTexture(std::string(platform::folder_of(filePath)) + record.file_name));
    blendModes.push_back(record.blend_mode);
    if (!textures.back()) return false;
  }
  return true;
}

void SpriteData::CompileAnimations(const SpriteFile& file) {
  // One compiler takes all the animations, since their size limit holds for the whole file.
  AnimationCompiler compiler(file.float_moves, [this](std::string_view name) { return AddSound(name); });
  for (const auto& [name, text] : file.animations) {
    // `emplace` keeps the first entry of a repeated name. The later animation is still stored, so
    // indices match the file's order.
    name_index_.emplace(sjis::to_upper(name), static_cast<int>(animations.size()));
    animations.push_back(compiler.Compile(name, text));
  }
}

std::optional<uint16_t> SpriteData::AddSound(std::string_view name) {
  if (sounds.size() >= max_sounds) return std::nullopt;
  Ref<DSSound> sound = LoadSound(GetResourcePath(ResourceKey::Sound, name));
  // A missing sound takes up no slot, so every index handed out refers to a loaded sound.
  if (!sound) return std::nullopt;
  sounds.push_back(std::move(sound));
  return sounds.size() - 1;
}
