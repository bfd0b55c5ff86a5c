#include "effect/resources/textures.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "effect/resources/reduction.h"
#include "platform/image/image_file.h"
#include "platform/text/sjis.h"

using gfx::Format;

namespace {

/// A file as a look-up finds it: not at all, or of a size written at a time.
struct FileMark {
  bool found = false;
  uint64_t size = 0;
  platform::FileTime written = 0;

  bool operator==(const FileMark&) const = default;
};

FileMark MarkOf(std::string_view path) {
  const std::optional<FileInfo> file = FindFile(path);
  return file ? FileMark{true, file->size, file->write_time} : FileMark{};
}

/// What is known of a name: its path, and its file as it was when it last failed to load. The textures themselves
/// are shared through the device's list, and go with their last user.
struct KnownName {
  std::string path;
  std::optional<FileMark> failed;
};
std::map<std::string, KnownName, sjis::LessIgnoringCase> known_names;

std::string PathOf(std::string_view name) {
  const bool absolute = name.starts_with('\\') || (name.size() > 1 && name[1] == ':');
  return absolute ? std::string(name) : GetResourcePath(ResourceKey::EffectPicture, name);
}

/// A file that read but did not decode gives a texture without pixels.
bool Loaded(const Ref<D3DTexture>& texture) { return texture && texture->SourceSize() != math::Size{}; }

/// One of the file loaded already in the format, or in any for `Unknown`, is shared; not one without pixels, since its
/// file may have been mended since.
Ref<D3DTexture> LoadReduced(std::string_view path, Format format, int32_t halvings) {
  if (Ref<D3DTexture> loaded = D3DTexture::Find(path, format); Loaded(loaded)) return loaded;
  const ScopedTextureReduction reduction(halvings);
  return D3D_LoadTexture(path, {.shared = false, .format = format});
}

Ref<D3DTexture> LoadAsStored(std::string_view path) { return LoadReduced(path, Format::Unknown, FieldReduce); }

Ref<D3DTexture> LoadForBackBuffer(std::string_view path) {
  return LoadReduced(path, GetImageFormatForDevice(path), FieldReduce);
}

/// A file that failed, missing or unreadable, is looked for again at every call, since it may come or be mended
/// later, but it is loaded again, and its failure logged, only once it has changed: particles ask for their texture
/// one by one, every frame.
Ref<D3DTexture> Recall(std::string_view name, Ref<D3DTexture> (*load)(std::string_view path)) {
  if (name.empty() || !D3D_Device()) return nullptr;
  auto [known, fresh] = known_names.try_emplace(std::string(name));
  KnownName& entry = known->second;
  if (fresh) entry.path = PathOf(name);
  if (entry.failed && *entry.failed == MarkOf(entry.path)) return nullptr;
  Ref<D3DTexture> texture = load(entry.path);
  if (Loaded(texture)) {
    entry.failed.reset();
  } else {
    entry.failed = MarkOf(entry.path);
  }
  return texture;
}

/// How the file stores its pixels: from its start where that tells, else from the whole of it, and for a layout that no
/// format names, as its decoded picture has them.
std::optional<Format> StoredFormat(std::string_view path) {
  constexpr size_t header_size = 2048;
  const auto header = LoadFile(path, header_size);
  if (!header) return std::nullopt;
  if (const auto format = platform::peek_stored_format(*header)) return format;
  const auto file = LoadFile(path);
  if (!file) return std::nullopt;
  if (const auto format = platform::peek_stored_format(*file)) return format;
  const auto picture = platform::decode_image(*file);
  if (!picture) return std::nullopt;
  return picture->channels == platform::ImageChannels::Argb ? Format::A8R8G8B8 : Format::X8R8G8B8;
}

struct FormatForBackBuffer {
  std::span<const Format> back_buffers;  ///< Empty for every other back buffer.
  std::span<const Format> images;
  Format result;
};

constexpr Format true_colour[] = {Format::R8G8B8, Format::A8R8G8B8, Format::X8R8G8B8, Format::A8B8G8R8,
                                  Format::X8B8G8R8};
constexpr Format high_colour[] = {Format::R5G6B5, Format::X1R5G5B5, Format::A1R5G5B5, Format::A4R4G4B4,
                                  Format::X4R4G4B4};
constexpr Format deep_or_indexed[] = {Format::A2B10G10R10, Format::A2R10G10B10, Format::A16B16G16R16, Format::A8P8,
                                      Format::P8};
constexpr Format opaque_true_colour[] = {Format::R8G8B8, Format::X8R8G8B8, Format::X8B8G8R8};
constexpr Format with_alpha[] = {Format::A8R8G8B8,    Format::A2B10G10R10,  Format::A8B8G8R8,
                                 Format::A2R10G10B10, Format::A16B16G16R16, Format::A8P8};
constexpr Format palette[] = {Format::P8};
constexpr Format indexed[] = {Format::A8P8, Format::P8};

/// Every other pair keeps the image's own format.
constexpr FormatForBackBuffer formats_for_back_buffers[] = {
    {true_colour, deep_or_indexed, Format::A8R8G8B8},
    {high_colour, opaque_true_colour, Format::R5G6B5},
    {high_colour, with_alpha, Format::A4R4G4B4},
    {high_colour, palette, Format::A1R5G5B5},
    {{}, indexed, Format::A8R8G8B8},
};

bool Holds(std::span<const Format> formats, Format format) {
  return std::ranges::find(formats, format) != formats.end();
}

Format ForBackBuffer(Format back_buffer, Format image) {
  const bool other = !Holds(true_colour, back_buffer) && !Holds(high_colour, back_buffer);
  for (const FormatForBackBuffer& row : formats_for_back_buffers) {
    const bool applies = row.back_buffers.empty() ? other : Holds(row.back_buffers, back_buffer);
    if (applies && Holds(row.images, image)) return row.result;
  }
  return image;
}

}  // namespace

Ref<D3DTexture> LoadEffectTexture(std::string_view name) { return Recall(name, LoadAsStored); }

Ref<D3DTexture> LoadEffectTextureFormatted(std::string_view name) {
  const std::string path = GetResourcePath(ResourceKey::EffectPicture, name);
  return LoadReduced(path, GetImageFormatForDevice(path), CharReduce);
}

void ForgetEffectTextures() { known_names.clear(); }

Format GetImageFormatForDevice(std::string_view path) {
  const std::optional<Format> stored = StoredFormat(path);
  if (!stored) return Format::Unknown;
  return ForBackBuffer(D3D_Device() ? D3D_Device()->settings().format : Format::Unknown, *stored);
}

EffectTextureList::EffectTextureList(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) Add(name);
}

void EffectTextureList::Add(std::string_view name) {
  if (Ref<D3DTexture> texture = Recall(name, LoadForBackBuffer)) textures_.push_back(std::move(texture));
}
