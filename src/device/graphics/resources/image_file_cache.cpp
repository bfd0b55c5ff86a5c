#include "device/graphics/resources/image_file_cache.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <future>
#include <string>
#include <system_error>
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

  bool Contains(const std::string& key) const { return entries_.contains(key); }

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

/// Under `ResourceLock`.
bool CodecsReady() {
  if (factory_state == FactoryState::NotTried) InitImagingFactory();
  return factory_state == FactoryState::Created;
}

/// Needs no lock: the codecs may run on several threads at once.
std::optional<platform::Bytes> ConvertWithCodecs(platform::ByteView file) {
  const auto decoded = platform::decode_image(file);
  // A BMP would hold only one face of a cube map, and the decoded blocks of a compressed picture, which a texture
  // takes as they are: those files are read as they stand, as are those that the codecs cannot decode.
  if (!decoded || !decoded->cube_faces.empty() || decoded->compressed) return std::nullopt;
  return encode_image(decoded->image, platform::ImageFileFormat::Bmp, decoded->channels);
}

/// An image file and its BMP form, either of them null.
struct FileAndBmp {
  ImageFileData file;
  ImageFileData bmp;
};

/// On the worker of a preparation. A file that is missing or cannot be read is left to the lookup, which reports it.
FileAndBmp ReadAndConvert(const std::string& path) {
  try {
    if (!FindFile(path)) return {};
    const ImageFileData file = Share(LoadFile(path));
    return {file, file ? Share(ConvertWithCodecs(*file)) : nullptr};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

struct ImageFilePreparation::Work {
  std::string key;
  std::future<FileAndBmp> read;
};

namespace {

/// The preparation that a lookup may take, or null. Under `ResourceLock`.
ImageFilePreparation::Work* preparation = nullptr;

/// What the preparation of this key read, waiting for its worker, which takes no lock. Nothing for another key.
FileAndBmp TakePreparation(const std::string& key) {
  if (!preparation || preparation->key != key) return {};
  return std::exchange(preparation, nullptr)->read.get();
}

}  // namespace

ImageFileData GetImageFileData(std::string_view path) {
  if (!ImageFileCacheEnabled) return Share(LoadFile(path));

  const velmo::scoped_lock_t lock(ResourceLock);
  std::string key = sjis::to_lower(path);
  if (ImageFileData kept = cache.Find(key)) return kept;

  FileAndBmp read = TakePreparation(key);
  if (!read.file) {
    read.file = Share(LoadFile(path));
    read.bmp = read.file ? Share(ConvertImageToBmp(*read.file)) : nullptr;
  } else if (!CodecsReady()) {
    read.bmp = nullptr;
  }
  if (!read.bmp) return read.file;
  cache.Insert(std::move(key), read.bmp);
  return read.bmp;
}

ImageFilePreparation::ImageFilePreparation(std::string_view path) {
  std::string key = sjis::to_lower(path);
  const velmo::scoped_lock_t lock(ResourceLock);
  if (preparation || cache.Contains(key)) return;
  try {
    work_ =
        std::make_unique<Work>(Work{std::move(key), std::async(std::launch::async, ReadAndConvert, std::string(path))});
  } catch (const std::system_error&) {
    return;  // Without a thread, the lookup reads the file itself.
  }
  preparation = work_.get();
}

// The future of an untaken read waits for its worker.
ImageFilePreparation::~ImageFilePreparation() {
  const velmo::scoped_lock_t lock(ResourceLock);
  if (work_ && preparation == work_.get()) preparation = nullptr;
}

/// A preparation begun before is forgotten, so that the next lookup reads the file again.
void ClearFileCache() {
  const velmo::scoped_lock_t lock(ResourceLock);
  cache = {};
  preparation = nullptr;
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
  return CodecsReady() ? ConvertWithCodecs(file) : std::nullopt;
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
