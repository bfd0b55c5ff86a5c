#pragma once

#include <memory>
#include <string_view>

#include "device/graphics/resources/texture.h"

namespace menu2 {

/// Holds one reference to the texture, whatever the number of handles.
using SharedTexture = std::shared_ptr<D3DTexture>;

/// Loads an image at its full size, whatever the graphics settings say. Empty on failure.
SharedTexture LoadTextureUnderLock(std::string_view path);

/// The same, by an absolute path or a name in the image folder.
SharedTexture LoadTextureShared(std::string_view name);

/// The images "frame0" to "frame5"; see docs/formats/menu_frames.md.
enum class StandardImage { Background = 0, VerticalEdges, HorizontalEdges, Corners, ScrollParts, SideArrows };

/// The image stays loaded for as long as someone holds it. Empty on failure.
SharedTexture GetStandardFrameImage(StandardImage image);

}  // namespace menu2
