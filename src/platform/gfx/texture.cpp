/*
 * Keeps each layer's pixels in main memory and tracks whether that copy or the device's is newer.
 * `write` and `fill` go through `lock`, which fetches a layer the device has drawn into before
 * handing out its bytes, then adds the touched rectangle to `changed`. `read` fetches in the same
 * way but marks nothing. Compressed layers bypass this path and are replaced whole.
 */
#include "platform/gfx/texture.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/gfx/gl/surfaces.h"

namespace gfx {
namespace {

bool is_possible(math::Size size) {
  return std::min(size.width, size.height) > 0 && std::max(size.width, size.height) <= max_texture_size;
}

// The longer side has as many levels as bits: 300 x 20 gives 9, from 300 through 150 and 75 down
// to 1.
int possible_levels(math::Size size) {
  return std::bit_width(static_cast<uint32_t>(std::max(size.width, size.height)));
}

math::Rect enclosing(const math::Rect& a, const math::Rect& b) {
  // Merging the zeros of an empty rectangle would stretch the result to the top left corner.
  if (a.empty()) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

std::shared_ptr<Texture> Texture::create(const TextureDescription& description) {
  if (!is_possible(description.size) || !is_texture_format(description.format)) return nullptr;
  if (description.cube && description.size.width != description.size.height) return nullptr;
  if (description.render_target && is_compressed_format(description.format)) return nullptr;
  return std::shared_ptr<Texture>(new Texture(description));
}

Texture::Texture(const TextureDescription& description) : description_(description) {
  const int most = possible_levels(description.size);
  description_.levels = description.levels > 0 ? std::min(description.levels, most) : most;
  stores_.resize(description_.levels * (description.cube ? cube_face_count : 1));
}

math::Size Texture::size(int level) const {
  if (!has({.level = level})) return {};
  return {std::max(description_.size.width >> level, 1), std::max(description_.size.height >> level, 1)};
}

void Texture::write(const platform::Image& picture, math::Point origin, Layer layer) {
  if (!has(layer) || is_compressed() || origin.x > max_texture_size || origin.y > max_texture_size) return;
  const math::Rect area = intersection(math::Rect::at(origin, picture.size()), bounds(layer.level));
  // This must precede `lock`, which would otherwise download pixels that the loop overwrites.
  if (area == bounds(layer.level)) store(layer).drawn = false;  // Nothing of it is worth fetching.

  const LockedPixels pixels = lock(area, layer);
  for (int y = 0; y < area.height(); ++y) {
    // With the origin at (-2, -3) the area starts at (0, 0), so reading begins at the picture's
    // row 3, column 2.
    const auto row = picture.row(area.top - origin.y + y).subspan(area.left - origin.x, area.width());
    pack_pixels(format(), row, pixels.row(y));
  }
}

void Texture::fill(uint32_t argb, Layer layer) { write(platform::Image(size(layer.level), argb), {}, layer); }

platform::Image Texture::read(Layer layer) {
  if (!has(layer)) return {};
  if (const auto compression = block_compression(format())) {
    const math::Size level_size = size(layer.level);
    const platform::ByteView stored = blocks(layer);
    if (stored.empty()) return platform::Image(level_size);
    return platform::decompress_blocks(*compression, stored, level_size);
  }
  // `lock` would mark the layer as changed. The area spans the full width, so its rows have no
  // gaps and unpack in one run.
  const LockedPixels pixels = current_pixels(bounds(layer.level), layer);
  platform::Image picture(pixels.size);
  unpack_pixels(format(), pixels.bytes, picture.pixels());
  return picture;
}

void Texture::write_blocks(platform::ByteView blocks, Layer layer) {
  const auto compression = block_compression(format());
  if (!has(layer) || !compression || blocks.size() != compressed_size(*compression, size(layer.level))) return;
  store(layer).bytes.assign(blocks.begin(), blocks.end());
  store(layer).changed = bounds(layer.level);
  changed_ = true;
}

platform::ByteView Texture::blocks(Layer layer) const {
  if (!has(layer) || !is_compressed()) return {};
  return store(layer).bytes;
}

LockedPixels Texture::lock(const math::Rect& area, Layer layer) {
  const math::Rect within = intersection(area, bounds(layer.level));
  if (!has(layer) || is_compressed() || within.empty()) return {};
  const LockedPixels pixels = current_pixels(within, layer);
  store(layer).changed = enclosing(store(layer).changed, within);
  changed_ = true;
  return pixels;
}

// `store` does not check its index: with 3 levels, level 3 of face 0 would land on level 0 of face
// 1.
bool Texture::has(Layer layer) const {
  return layer.level >= 0 && layer.level < description_.levels && layer.face >= 0 &&
         layer.face < (description_.cube ? cube_face_count : 1);
}

LockedPixels Texture::stored_pixels(const math::Rect& area, Layer layer) {
  const size_t pixel_size = bytes_per_pixel(format());
  const size_t pitch = size(layer.level).width * pixel_size;
  platform::Bytes& bytes = store(layer).bytes;
  // The first call allocates the level as zeros; later ones find the size unchanged and keep the
  // contents.
  bytes.resize(pitch * size(layer.level).height);

  const size_t row_size = area.width() * pixel_size;
  const size_t first = area.top * pitch + area.left * pixel_size;
  // The area must not be empty. The last row counts only its own bytes, since a full pitch could
  // run past the buffer. At 4 bytes a pixel, 16 x 8 pixels of a level 64 wide take 7 * 256 + 64 =
  // 1856 bytes.
  return {area.size(), pitch, row_size, std::span(bytes).subspan(first, (area.height() - 1) * pitch + row_size)};
}

LockedPixels Texture::current_pixels(const math::Rect& area, Layer layer) {
  // The flag is cleared even when the keeper is gone; the caller then gets what main memory last
  // held.
  if (std::exchange(store(layer).drawn, false)) {
    if (const auto keeper = keeper_.lock()) keeper->download(*this, layer);
  }
  return stored_pixels(area, layer);
}

std::shared_ptr<DepthBuffer> DepthBuffer::create(math::Size size, Format format) {
  if (!is_possible(size) || !holds(format)) return nullptr;
  return std::shared_ptr<DepthBuffer>(new DepthBuffer(size, format));
}

bool DepthBuffer::holds(Format format) {
  constexpr int kept_depth_bits = 24;
  return is_depth_format(format) && depth_bits(format) <= kept_depth_bits;
}

}  // namespace gfx
