#include "device/graphics/resources/texture_format.h"

using gfx::Format;

namespace {

std::optional<Format> FallBackFrom(Format format) {
  switch (format) {
    case Format::A8R8G8B8: return Format::A4R4G4B4;
    case Format::X8R8G8B8: return Format::R5G6B5;
    case Format::R5G6B5: return std::nullopt;
    default: return Format::X8R8G8B8;
  }
}

}  // namespace

std::optional<Format> ChooseTextureFormat(Format requested, platform::ImageChannels channels,
                                          bool (*is_supported)(Format)) {
  const Format own = channels == platform::ImageChannels::Argb ? Format::A8R8G8B8 : Format::X8R8G8B8;
  std::optional<Format> format = requested == Format::Unknown ? own : requested;
  while (format && !is_supported(*format)) format = FallBackFrom(*format);
  return format;
}

std::optional<Format> ChooseTextureFormat(Format requested, const platform::DecodedImage& image,
                                          bool (*is_supported)(Format)) {
  const std::optional<Format> stored =
      image.compressed ? std::optional(gfx::compressed_format(image.compressed->compression)) : std::nullopt;
  const Format wanted = requested == Format::Unknown && stored ? *stored : requested;
  if (gfx::is_compressed_format(wanted) && wanted == stored && is_supported(wanted)) return wanted;
  return ChooseTextureFormat(gfx::is_compressed_format(wanted) ? Format::Unknown : wanted, image.channels,
                             is_supported);
}
