#pragma once

#include <optional>

#include "platform/gfx/format.h"
#include "platform/image/image_file.h"

/// The format to load an image into: the requested one, or the image's own for `Unknown`, stepped down to ever plainer
/// ones until the device supports it.
std::optional<gfx::Format> ChooseTextureFormat(gfx::Format requested, platform::ImageChannels channels,
                                               bool (*is_supported)(gfx::Format) = gfx::is_texture_format);

/// The same for a decoded file, whose own format is its compressed one where it has one. A compressed format is kept
/// only for a file stored in it, and only where the device supports it; otherwise the picture is loaded decoded.
std::optional<gfx::Format> ChooseTextureFormat(gfx::Format requested, const platform::DecodedImage& image,
                                               bool (*is_supported)(gfx::Format) = gfx::is_texture_format);
