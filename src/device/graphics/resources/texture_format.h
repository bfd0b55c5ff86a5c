#pragma once

#include <optional>

#include "platform/gfx/format.h"
#include "platform/image/image_file.h"

/// The format to load an image into: the requested one, or the image's own for `Unknown`, stepped down to ever plainer
/// ones until the device supports it.
std::optional<gfx::Format> ChooseTextureFormat(gfx::Format requested, platform::ImageChannels channels,
                                               bool (*is_supported)(gfx::Format) = gfx::is_texture_format);
