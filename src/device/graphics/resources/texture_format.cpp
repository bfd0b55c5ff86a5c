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

// A stored format that no texture can have (a palette, or more than 8 bits a channel) is loaded as the decoded picture,
// as is one in blocks that the device does not keep: stepping down from either would lose the alpha of a picture that
// has some.
std::optional<Format> ChooseTextureFormat(Format requested, const platform::DecodedImage& image,
                                          bool (*is_supported)(Format)) {
  const std::optional<Format> stored = image.stored_format;
  const Format wanted = requested == Format::Unknown && stored ? *stored : requested;
  if (gfx::is_compressed_format(wanted) && wanted == stored && is_supported(wanted)) return wanted;
  const bool as_decoded = gfx::is_compressed_format(wanted) || (wanted == stored && !gfx::is_texture_format(wanted));
  return ChooseTextureFormat(as_decoded ? Format::Unknown : wanted, image.channels, is_supported);
}
