/*
 * Reads the device's render target back, crops it to the virtual screen, encodes it and writes the
 * file. The format comes from the settings alone, while the path comes from the caller or else
 * from the clock. Without a device, or when encoding or saving fails, the answer is empty.
 */
#include "device/screen/screenshot.h"

#include <fmt/printf.h>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "platform/files/game_path.h"
#include "platform/host/calendar.h"
#include "platform/image/image_file.h"

using platform::ImageFileFormat;

namespace {

struct FileType {
  ImageFileFormat format;
  std::string_view extension;
};

constexpr FileType file_types[] = {{ImageFileFormat::Jpeg, ".jpg"},
                                   {ImageFileFormat::Bmp, ".bmp"},
                                   {ImageFileFormat::Png, ".png"},
                                   {ImageFileFormat::Dds, ".dds"},
                                   {ImageFileFormat::Dib, ".dib"}};

FileType ChosenFileType() {
  for (const FileType& type : file_types) {
    if (type.format == static_cast<ImageFileFormat>(CaptureFormat)) return type;
  }
  // A setting that matches no entry falls back to the first, so JPEG has to stay at the front of
  // the table.
  return file_types[0];
}

std::string PathFromTime() {
  const platform::LocalTime now = platform::local_time();
  // Each field has two digits, so a year 2005 gives 2005 % 100 = 5, written 05. Two pictures
  // within the same second get the same path.
  return GetScreenshotFolder() + fmt::sprintf("\\%02d%02d%02d_%02d%02d%02d", now.year % 100, now.month, now.day,
                                              now.hour, now.minute, now.second);
}

}  // namespace

std::string GetScreenshotFolder() { return GetResourcePath(ResourceKey::User, "ss"); }

std::optional<std::string> SaveScreenshot(std::string path) {
  if (!D3D_Device()) return std::nullopt;
  const FileType type = ChosenFileType();
  if (path.empty()) path = PathFromTime();
  // An extension that the caller gave is kept and does not change the format.
  if (platform::extension_of(path).empty()) path += type.extension;

  const platform::Image picture = D3D_Device()->target()->read().cropped(VirtualScreenRect);
  const auto file = encode_image(picture, type.format, platform::ImageChannels::Rgb);
  if (!file || !SaveFile(path, *file)) return std::nullopt;
  return path;
}
