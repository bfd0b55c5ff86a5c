#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/data/bytes.h"

// Pictures that a story shows again and again are kept as uncompressed BMP files, so that they are decoded only once.
// When the budget is spent, the least recently used go first. A cube map or a picture compressed in blocks is not
// kept, so that its texture still has all its faces and blocks. Any thread may call these functions.

/// Picture loaders switch this on around their loads. While it is off, files are read directly. Each thread has its
/// own.
inline thread_local bool ImageFileCacheEnabled = false;

/// The bytes of an image file, or null. They stay valid when the cache lets go of them.
using ImageFileData = std::shared_ptr<const platform::Bytes>;

/// A missing file is logged. One that cannot be decoded is returned as it is, and not kept.
ImageFileData GetImageFileData(std::string_view path);

/// Reads and converts a picture on a worker while its loader does other work first, such as capturing the screen.
/// The next lookup of that path that misses the cache takes the result, waiting for it if need be, in place of reading
/// and converting the file itself, so that the cache ends up as it would have without. Nothing starts while another
/// preparation runs or the cache holds the picture. One that no lookup takes is waited for and dropped with its object.
class ImageFilePreparation {
 public:
  explicit ImageFilePreparation(std::string_view path);
  ~ImageFilePreparation();
  ImageFilePreparation(const ImageFilePreparation&) = delete;
  ImageFilePreparation& operator=(const ImageFilePreparation&) = delete;

  struct Work;

 private:
  std::unique_ptr<Work> work_;
};

void ClearFileCache();

/// An eighth of the installed memory, within 128 to 256 MiB.
size_t GetImageCacheBudget();

/// One picture that is larger than the whole budget is still kept, until the next one arrives.
inline size_t ImageCacheBudget = GetImageCacheBudget();
size_t ImageCacheUsed();

std::optional<platform::Bytes> ConvertImageToBmp(platform::ByteView file);

/// The first conversion calls this. After a failure, which is logged once, nothing is converted or kept.
bool InitImagingFactory();
void ReleaseImagingFactory();
