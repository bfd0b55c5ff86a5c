#pragma once

/// Which of the reflection and under-water images the main pass can read this frame. Only the field effect is given
/// them, and its shading is the game's: it may sample them anywhere, so a part that is given one reads all of it,
/// wherever the part lies and whatever its ripples. A part is given the reflection image with its normal map, and
/// the image under the water with its normal map and an under-water ripple; an image once given stays among the
/// effect's values, so that from then on every part drawn with the effect can read it.
///
///     const OffscreenReaders readers = OffscreenImagesRead();
///     if (FieldImages.reflect && readers.reflect) ...
struct OffscreenReaders {
  bool reflect = false;
  bool under = false;
};
OffscreenReaders OffscreenImagesRead();

/// Draws the offscreen images in every frame, read or not: the frame that the saving must match.
inline bool DrawUnreadOffscreenImages = false;
