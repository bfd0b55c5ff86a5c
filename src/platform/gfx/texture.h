#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/data/bytes.h"
#include "platform/gfx/format.h"
#include "platform/gfx/gl/object.h"
#include "platform/image/image.h"
#include "platform/math/rect.h"

namespace gfx {

namespace gl {
class Surfaces;
}

inline constexpr int max_texture_size = 8192;
inline constexpr int cube_face_count = 6;

struct TextureDescription {
  math::Size size;  ///< Any size up to `max_texture_size`; it is never rounded.
  Format format = Format::A8R8G8B8;
  int levels = 1;  ///< 0, or more than there can be, gives all levels down to 1 x 1.
  bool cube = false;
  bool render_target = false;  ///< It can be drawn into, and a reset of the device wipes it.
};

/// One picture of a texture. The faces of a cube are +x, -x, +y, -y, +z, -z.
struct Layer {
  int level = 0;
  int face = 0;
};

/// A rectangle of a texture's pixels in its own format.
struct LockedPixels {
  math::Size size;
  size_t pitch = 0;     ///< Bytes from one row to the next.
  size_t row_size = 0;  ///< Bytes of a row that belong to the rectangle.
  std::span<uint8_t> bytes;

  std::span<uint8_t> row(int y) const { return bytes.subspan(y * pitch, row_size); }
};

/// Pixels to draw with or into. They start as zeros.
///
///   auto texture = gfx::Texture::create({.size = picture.size()});
///   texture->write(picture);
///   device.state().textures[0] = texture;
///
/// A texture lives in main memory and needs no device, so any thread may make, fill and destroy one while it is not
/// being drawn. The first draw after a change hands the changed part to the device. Only a texture that the device has
/// drawn or copied into must be read and changed on the main thread.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// Null for an impossible size or format.
  static std::shared_ptr<Texture> create(const TextureDescription& description);

  /// With the true number of levels.
  const TextureDescription& description() const { return description_; }
  Format format() const { return description_.format; }
  math::Size size(int level = 0) const;
  math::Rect bounds(int level = 0) const { return math::Rect::at({}, size(level)); }

  /// Converts a picture into the texture, with its top left corner at `origin`. What does not fit is cut off.
  void write(const platform::Image& picture, math::Point origin = {}, Layer layer = {});
  void fill(uint32_t argb, Layer layer = {});
  platform::Image read(Layer layer = {});

  // A texture of a compressed format takes and gives whole layers of blocks only: `write`, `fill` and `lock` leave it
  // as it is. It cannot be a render target.

  /// Exactly the size that the layer takes in its format, or nothing is written.
  void write_blocks(platform::ByteView blocks, Layer layer = {});
  /// Empty for a layer that nothing has been written to, which holds zeros.
  platform::ByteView blocks(Layer layer = {}) const;

  /// The stored pixels of the part of `area` that lies within the texture. They may be read and written until the
  /// device next uses the texture; there is nothing to unlock. A layer that does not exist has no pixels.
  LockedPixels lock(const math::Rect& area, Layer layer = {});
  LockedPixels lock(Layer layer = {}) { return lock(bounds(layer.level), layer); }

  /// A render target that is drawn anew in every frame before anything reads it, such as a pass of a 3D scene. While
  /// the display rasterises nothing, the device drops the drawing into it as into the back buffer.
  void set_redrawn_each_frame(bool redrawn) { redrawn_each_frame_ = redrawn; }
  bool redrawn_each_frame() const { return redrawn_each_frame_; }

 private:
  friend class gl::Surfaces;

  struct Store {
    platform::Bytes bytes;  ///< Empty until they are needed.
    math::Rect changed;     ///< What the device has not seen yet.
    bool drawn = false;     ///< The device's copy is the newer one.
  };

  explicit Texture(const TextureDescription& description);
  bool has(Layer layer) const;
  bool is_compressed() const { return is_compressed_format(description_.format); }
  Store& store(Layer layer) { return stores_[layer.face * description_.levels + layer.level]; }
  const Store& store(Layer layer) const { return stores_[layer.face * description_.levels + layer.level]; }
  LockedPixels stored_pixels(const math::Rect& area, Layer layer);
  LockedPixels current_pixels(const math::Rect& area, Layer layer);

  TextureDescription description_;
  std::vector<Store> stores_;
  bool changed_ = false;
  bool redrawn_each_frame_ = false;
  gl::Object object_;
  std::weak_ptr<gl::Surfaces> keeper_;
};

using TexturePtr = std::shared_ptr<Texture>;

/// Depth and stencil values for drawing into a render target.
class DepthBuffer {
 public:
  /// Null for an impossible size or format.
  static std::shared_ptr<DepthBuffer> create(math::Size size, Format format);

  /// Every depth buffer keeps 24 bits of depth and 8 of stencil, the stencil narrowed to the format's own bits, so a
  /// format that needs more depth than that cannot be had.
  static bool holds(Format format);

  math::Size size() const { return size_; }
  Format format() const { return format_; }

 private:
  friend class gl::Surfaces;

  DepthBuffer(math::Size size, Format format) : size_(size), format_(format) {}

  math::Size size_;
  Format format_;
  gl::Object object_;
};

using DepthBufferPtr = std::shared_ptr<DepthBuffer>;

}  // namespace gfx
