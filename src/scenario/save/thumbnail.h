#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "platform/data/bytes.h"
#include "platform/math/rect.h"

// The picture and message text of a slot, in a BMP file beside its save. See docs/formats/saves.md.

struct Thumbnail {
  Ref<D3DTexture> texture;
  math::Rect area;       ///< The part of the texture to show.
  bool reduced = false;  ///< The picture was made too small to be recognised.
  std::string text;      ///< On one line, without mark-up.
};

/// Nothing when the file is missing, is damaged or belongs to another slot.
std::optional<Thumbnail> LoadThumbnail(int slot);

// When these two fail they delete the file, so that no save is shown with the picture of another.
bool WriteThumbnail(const D3DTexture* snapshot, int slot, bool reduced, std::string_view text);
bool WriteThumbnailBmp(std::string_view path, int slot, std::string_view text, platform::ByteView bmp, bool reduced);

void DeleteThumbnail(int slot);

/// Makes a thumbnail file another slot's. One that is not the expected slot's, or cannot be written, is deleted. False
/// only for a file that is there and is not even the start of a BMP.
bool RelabelThumbnail(std::string_view path, int new_slot, int expected_slot);

/// Takes out ruby, colour tags and line breaks; a break between two words of Latin text leaves a space.
std::string CleanThumbnailText(std::string_view text);

/// The part of a texture that has the shape of the virtual screen.
math::Rect ClampThumbnailImage(const D3DTexture& texture);
