#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/object/ref.h"
#include "device/graphics/resources/resource.h"
#include "device/graphics/resources/resource_list.h"
#include "platform/data/bytes.h"
#include "platform/gfx/format.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/vertex_layout.h"
#include "platform/image/argb.h"
#include "platform/image/image.h"
#include "platform/image/image_filters.h"
#include "platform/math/rect.h"
#include "platform/result.h"

// Loaders set these two around their loads, as in `gfx::Scoped levels(TextureMipLevels, 3);`. Each thread has its own.

/// Images are loaded at their size divided by this.
inline thread_local int32_t TextureSizeDivisor = 1;

/// How many levels a loaded image gets; 0 for all.
inline thread_local int32_t TextureMipLevels = 1;

enum class TextureUsage { Plain, RenderTarget };

/// How an image becomes a texture.
struct TextureOptions {
  bool shared = true;  ///< Whether a texture that is loaded already will do.
  TextureUsage usage = TextureUsage::Plain;
  gfx::Format format = gfx::Format::Unknown;  ///< `Unknown` takes the image's own.
  Pool pool = Pool::Managed;
  platform::ImageFilter filter = platform::ImageFilter::None;
  uint32_t colour_key = 0;  ///< Pixels of this colour become transparent; 0 for none.
};

/// A texture that is shared by its file name and survives a device reset. Any thread may load or release one.
///
///     Ref<D3DTexture> frame = D3D_LoadTexture(GetResourcePath(ResourceKey::Picture, "frame"));
///     if (frame) frame->Draw({0, 0, 64, 64});
class D3DTexture final : public D3DResource {
 public:
  D3DTexture();

  /// The oldest texture that was loaded under this path, compared as text ignoring case. `Unknown` matches any format
  /// and `None` any filter.
  static Ref<D3DTexture> Find(std::string_view path, gfx::Format format = gfx::Format::Unknown,
                              platform::ImageFilter filter = platform::ImageFilter::None);

  /// A blank texture of one level. `Unknown` takes the back buffer's format.
  platform::Result Create(math::Size size, TextureUsage usage, gfx::Format format, Pool pool);
  platform::Result Create(platform::ByteView image_file, const TextureOptions& options);
  platform::Result Create(std::string_view path, const TextureOptions& options);
  platform::Result CreateCubeTex(platform::ByteView image_file);
  platform::Result CreateCubeTex(std::string_view path);

  /// Replaces an area of the top level, or all of it, with an image that is cut off or padded but not scaled. A
  /// compressed texture is decoded first, and stays so.
  platform::Result Load(platform::ByteView image_file, const std::optional<math::Rect>& area = {});
  platform::Result LoadAt(std::string_view path, int32_t x, int32_t y);
  platform::Result ColorFill(uint32_t colour = argb::black);

  // These three leave the texture on stage 0. The quads lie at `ScreenQuadDepth`, and their sources are in texels.

  /// Without a source it shows the image.
  platform::Result Draw(const math::Rect& destination, const std::optional<math::Rect>& source = {},
                        uint32_t colour = argb::white) const;
  /// Without a source it shows the whole texture.
  platform::Result DrawQuad(const math::RectF& destination, const std::optional<math::RectF>& source = {},
                            uint32_t colour = argb::white) const;
  /// Draws the four vertices of a triangle strip.
  platform::Result DrawPrimitive(gfx::VertexView vertices) const;

  /// Null during a reset. In the default pool it is another one afterwards, so do not keep it.
  const gfx::TexturePtr& Texture() const { return texture_; }
  const std::string& FileName() const { return file_name_; }
  gfx::Format Format() const { return description_.format; }
  bool IsCube() const { return description_.cube; }

  math::Size TextureSize() const { return description_.size; }
  /// The part of the texture that the image covers.
  math::Size ImageSize() const;
  /// The size of the image in its file, before `TextureSizeDivisor`.
  math::Size SourceSize() const { return source_size_; }
  math::RectF ToTextureCoordinates(const math::RectF& texels) const;

  // For `D3DApplication`. Only the default pool is touched by a reset.
  void ReleaseForReset();
  platform::Result Backup();
  /// Without a backup the texture comes back black.
  platform::Result Restore();
  void Clear();

 private:
  ~D3DTexture() override;

  template <class CreateFromMemory>
  platform::Result CreateFromFile(std::string_view operation, std::string_view path, CreateFromMemory create);
  platform::Result CreateFromImage(platform::ByteView image_file, const TextureOptions& options, bool cube);
  platform::Result Paste(const platform::Image& image, math::Point origin, math::Size size);
  /// A compressed texture becomes one of the same levels in A8R8G8B8.
  bool DecodeBlocks();
  void Adopt(gfx::TexturePtr texture, Pool pool, math::Size source_size);

  gfx::TexturePtr texture_;
  gfx::TexturePtr backup_;
  gfx::TextureDescription description_;
  math::Size source_size_;
  Pool pool_ = Pool::Managed;
  platform::ImageFilter filter_ = platform::ImageFilter::None;
  std::string file_name_;  ///< Empty unless it can be shared.
  ResourceList<D3DTexture>::Place place_;
};

inline auto& TextureList = ResourceList<D3DTexture>::Make();

// A factory that fails leaves no texture. Without a device each answers `Fail`.

Created<D3DTexture> D3D_CreateTexture(math::Size size, TextureUsage usage, gfx::Format format, Pool pool);
Created<D3DTexture> D3D_LoadTexture(std::string_view path, const TextureOptions& options = {});
Created<D3DTexture> D3D_CreateTextureFromMemory(platform::ByteView image_file,
                                                gfx::Format format = gfx::Format::Unknown);
Created<D3DTexture> D3D_LoadCubeTexture(std::string_view path);
