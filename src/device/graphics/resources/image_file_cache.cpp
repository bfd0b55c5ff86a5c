#include "device/graphics/resources/image_file_cache.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/files/file_access.h"
#include "base/log/log.h"
#include "device/graphics/resources/resource_lock.h"
#include "platform/image/image_file.h"
#include "platform/system/machine.h"
#include "platform/text/sjis.h"

namespace {

class ImageCache {
 public:
  size_t Used() const { return used_; }

  ImageFileData Find(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    found->second.last_use = ++uses_;
    return found->second.bmp;
  }

  void Insert(std::string key, ImageFileData bmp) {
    while (!entries_.empty() && used_ + bmp->size() > ImageCacheBudget) EvictLeastRecentlyUsed();
    used_ += bmp->size();
    entries_.emplace(std::move(key), Entry{std::move(bmp), ++uses_});
  }

 private:
  struct Entry {
    ImageFileData bmp;
    uint64_t last_use;
  };

  void EvictLeastRecentlyUsed() {
    const auto oldest = std::ranges::min_element(entries_, {}, [](const auto& entry) { return entry.second.last_use; });
    used_ -= oldest->second.bmp->size();
    entries_.erase(oldest);
  }

  std::unordered_map<std::string, Entry> entries_;
  size_t used_ = 0;
  uint64_t uses_ = 0;
};

enum class FactoryState { NotTried, Created, Failed };

ImageCache cache;
FactoryState factory_state = FactoryState::NotTried;

ImageFileData Share(std::optional<platform::Bytes> bytes) {
  return bytes ? std::make_shared<const platform::Bytes>(std::move(*bytes)) : nullptr;
}

}  // namespace

ImageFileData GetImageFileData(std::string_view path) {
  if (!ImageFileCacheEnabled) return Share(LoadFile(path));

  const velmo::scoped_lock_t lock(ResourceLock);
  std::string key = sjis::to_lower(path);
  if (ImageFileData kept = cache.Find(key)) return kept;

  const ImageFileData file = Share(LoadFile(path));
  const ImageFileData bmp = file ? Share(ConvertImageToBmp(*file)) : nullptr;
  if (!bmp) return file;
  cache.Insert(std::move(key), bmp);
  return bmp;
}

void ClearFileCache() {
  const velmo::scoped_lock_t lock(ResourceLock);
  cache = {};
}

size_t GetImageCacheBudget() {
  constexpr uint64_t mebibyte = 1 << 20;
  return std::clamp<uint64_t>(platform::physical_memory_size() / 8, 128 * mebibyte, 256 * mebibyte);
}

size_t ImageCacheUsed() {
  const velmo::scoped_lock_t lock(ResourceLock);
  return cache.Used();
}

std::optional<platform::Bytes> ConvertImageToBmp(platform::ByteView file) {
  const velmo::scoped_lock_t lock(ResourceLock);
  if (factory_state == FactoryState::NotTried) InitImagingFactory();
  if (factory_state != FactoryState::Created) return std::nullopt;

  const auto decoded = platform::decode_image(file);
  // A BMP would hold only one face of a cube map.
  if (!decoded || !decoded->cube_faces.empty()) return std::nullopt;
  return encode_image(decoded->image, platform::ImageFileFormat::Bmp, decoded->channels);
}

bool InitImagingFactory() {
  const velmo::scoped_lock_t lock(ResourceLock);
  const platform::Result result = platform::start_image_codecs();
  factory_state = failed(result) ? FactoryState::Failed : FactoryState::Created;
  if (failed(result)) LogPrintf("Warning: WIC cannot initialized. %s", result_name(result));
  return succeeded(result);
}

void ReleaseImagingFactory() {
  const velmo::scoped_lock_t lock(ResourceLock);
  if (factory_state == FactoryState::Created) factory_state = FactoryState::NotTried;
}
