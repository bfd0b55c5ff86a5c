#pragma once

#include <optional>

#include "platform/gfx/format.h"
#include "platform/image/image_file.h"

/// The format to load an image into: the requested one, or the image's own for `Unknown`, stepped down to ever plainer
/// ones until the device supports it.
std::optional<gfx::Format> ChooseTextureFormat(gfx::Format requested, platform::ImageChannels channels,
                                               bool (*is_supported)(gfx::Format) = gfx::is_texture_format);

/// The same for a decoded file, whose own format is the one it stores its pixels in (L8 for a grey TGA, DXT5 for a DDS
/// in those blocks), or else that of the decoded picture. A compressed format is kept only for a file stored in it, and
/// only where the device supports it; that and a stored format that no texture can have, such as a palette, give the
/// decoded picture's format.
std::optional<gfx::Format> ChooseTextureFormat(gfx::Format requested, const platform::DecodedImage& image,
                                               bool (*is_supported)(gfx::Format) = gfx::is_texture_format);
