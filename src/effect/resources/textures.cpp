#include "effect/resources/textures.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "effect/resources/reduction.h"
#include "platform/image/image_file.h"
#include "platform/image/image_header.h"
#include "platform/text/sjis.h"

using gfx::Format;
using platform::StoredPixels;

namespace {

std::map<std::string, Ref<D3DTexture>, sjis::LessIgnoringCase> known_textures;

std::string PathOf(std::string_view name) {
  const bool absolute = name.starts_with('\\') || (name.size() > 1 && name[1] == ':');
  return absolute ? std::string(name) : GetResourcePath(ResourceKey::EffectPicture, name);
}

Ref<D3DTexture> LoadReduced(std::string_view path, Format format, int32_t halvings) {
  const ScopedTextureReduction reduction(halvings);
  return D3D_LoadTexture(path, {.format = format});
}

Ref<D3DTexture> LoadAsStored(std::string_view path) {
  Ref<D3DTexture> loaded = D3DTexture::Find(path);
  return loaded ? loaded : LoadReduced(path, Format::Unknown, FieldReduce);
}

Ref<D3DTexture> LoadForBackBuffer(std::string_view path) {
  return LoadReduced(path, GetImageFormatForDevice(path), FieldReduce);
}

Ref<D3DTexture> Recall(std::string_view name, Ref<D3DTexture> (*load)(std::string_view path)) {
  if (name.empty() || !D3D_Device()) return nullptr;
  const auto known = known_textures.find(name);
  // A texture without contents has outlived its device.
  if (known != known_textures.end() && (!known->second || known->second->Texture())) return known->second;
  return known_textures[std::string(name)] = load(PathOf(name));
}

std::optional<StoredPixels> ReadStoredPixels(std::string_view path) {
  constexpr size_t header_size = 2048;
  const auto header = LoadFile(path, header_size);
  if (!header) return std::nullopt;
  if (const auto pixels = platform::peek_stored_pixels(*header)) return pixels;
  const auto picture = platform::decode_image(LoadFile(path).value_or(platform::Bytes()));
  if (!picture) return std::nullopt;
  return picture->channels == platform::ImageChannels::Argb ? StoredPixels::Argb : StoredPixels::Rgb;
}

}  // namespace

Ref<D3DTexture> LoadEffectTexture(std::string_view name) { return Recall(name, LoadAsStored); }

Ref<D3DTexture> LoadEffectTextureFormatted(std::string_view name) {
  const std::string path = GetResourcePath(ResourceKey::EffectPicture, name);
  return LoadReduced(path, GetImageFormatForDevice(path), CharReduce);
}

void ForgetEffectTextures() { known_textures.clear(); }

Format GetImageFormatForDevice(std::string_view path) {
  const std::optional<StoredPixels> pixels = ReadStoredPixels(path);
  if (!pixels) return Format::Unknown;
  const bool high_color = D3D_Device() && gfx::bytes_per_pixel(D3D_Device()->settings().format) == sizeof(uint16_t);
  switch (*pixels) {
    case StoredPixels::Rgb: return high_color ? Format::R5G6B5 : Format::X8R8G8B8;
    case StoredPixels::Argb: return high_color ? Format::A4R4G4B4 : Format::A8R8G8B8;
    default: return high_color ? Format::A1R5G5B5 : Format::A8R8G8B8;
  }
}

EffectTextureList::EffectTextureList(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) Add(name);
}

void EffectTextureList::Add(std::string_view name) {
  if (Ref<D3DTexture> texture = Recall(name, LoadForBackBuffer)) textures_.push_back(std::move(texture));
}
