#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/graphics/resources/resource.h"
#include "device/graphics/resources/resource_list.h"
#include "device/graphics/resources/texture.h"
#include "device/graphics/screen_quad.h"
#include "platform/gfx/primitive.h"
#include "platform/gfx/render_states.h"
#include "platform/gfx/texture.h"
#include "platform/gfx/texture_stage.h"
#include "platform/image/argb.h"
#include "platform/image/image.h"
#include "platform/math/matrix.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/result.h"

/// A picture in screen space: a few vertices that show a texture, placed by a position, pivot, scale and rotation. A
/// plane can instead hold a surface, which is pixels that are never drawn. Planes belong to the main thread.
///
///     Ref<D3DPlane> face = D3D_LoadPlane(path);
///     face->position = {100, 50, 0};
///     face->flags |= D3DPlane::placement_changed;
///     face->Draw();
class D3DPlane : public D3DResource {
 public:
  // The owner sets these three after changing a field, and the next draw applies the change.
  static constexpr uint32_t placement_changed = 0x10000;
  static constexpr uint32_t colour_changed = 0x20000;  ///< Every vertex takes `colour`.
  static constexpr uint32_t alpha_changed = 0x40000;   ///< Every vertex takes its alpha and keeps its own colour.
  static constexpr uint32_t anything_changed = placement_changed | colour_changed | alpha_changed;

  static constexpr uint32_t overlay = 0x100000;        ///< `DrawOverlays` draws it.
  static constexpr uint32_t blank_texture = 0x200000;  ///< `CreateTexture` made it.
  static constexpr uint32_t mirrored = 0x400000;       ///< Its quad shows the texture from right to left.

  enum class Blending { Own, Current };
  enum class Extent { Changes, Everything };

  D3DPlane();

  // Each of these two replaces the texture, and the vertices with a quad that shows it at its own size.
  platform::Result LoadTexture(std::string_view path, const TextureOptions& options = {}, bool mirror = false);
  /// A render target. `Unknown` takes the back buffer's format.
  platform::Result CreateTexture(math::Size size, gfx::Format format = gfx::Format::Unknown);
  /// As `CreateTexture`, with a render target that `CreateTexture` made before, holding what was drawn into it.
  platform::Result ReuseTexture(Ref<D3DTexture> texture);

  /// Drops the surface and keeps the vertices.
  void SetTexture(Ref<D3DTexture> texture);
  const Ref<D3DTexture>& Texture() const { return texture_; }

  platform::Result CreateSurface(math::Size size, gfx::Format format, Pool pool);
  /// A surface that exists already keeps its size and format.
  platform::Result LoadSurface(std::string_view path, gfx::Format format, Pool pool);
  /// Writes a picture at the top left of the surface, and into its copy in the default pool, so that the picture
  /// comes back after a reset.
  platform::Result CopyIntoSurface(const platform::Image& picture);
  /// In the default pool it is another one after a reset, with what `LoadSurface` or `CopyIntoSurface` last put there.
  const gfx::TexturePtr& Surface() const { return surface_; }

  /// Copies `TVertex` or `TVertex2` vertices, and places them.
  platform::Result CreateVB(gfx::Primitive primitive, gfx::VertexView vertices);
  /// Gives `TVertex` vertices second texture coordinates that equal their first.
  platform::Result RemakeVB_TVertex2();
  void ReleaseVB();
  bool HasSecondCoordinates() const { return second_coordinates_; }

  /// The vertices before placement; none without `CreateVB`. After moving them set `placement_changed`, and after any
  /// other edit call `Transform(Extent::Everything)`.
  std::span<TVertex2> GetVertexData() { return vertices_; }
  /// The vertices as they are drawn.
  std::span<TVertex2> PlacedVertices() { return placed_; }
  /// Around the placed vertices, as of the last `Transform`.
  const math::RectF& Bounds() const { return bounds_; }

  /// Applies the changes that the flags name. `Everything` first starts again from the vertices' own colours.
  platform::Result Transform(Extent extent);
  void SetAlpha(uint8_t alpha);

  /// The texture, the filter and the blend factors stay set afterwards.
  platform::Result Draw(Blending blending = Blending::Own);
  platform::Result Update(double step);

  /// Updates each plane that has a callback at this moment. Callbacks may make and destroy planes.
  static void UpdateAll(double step);
  static void DrawOverlays();

  // For `D3DApplication`.
  void ReleaseForReset();
  platform::Result RestoreSurface();
  void Clear();

  uint32_t flags = 0;
  math::Size image_size;  ///< Of the surface, or of the texture's image.
  math::Vector3 position;
  math::Vector2 pivot;        ///< The point of the vertices that lies at `position`.
  math::Vector2 scale{1, 1};  ///< A negative one mirrors.
  float rotation = 0;         ///< Radians, clockwise on the screen.
  uint32_t colour = argb::white;
  gfx::Filter filter = gfx::Filter::None;  ///< `None` leaves the sampler as it is.
  gfx::BlendFactor source_blend = gfx::BlendFactor::SrcAlpha;
  gfx::BlendFactor destination_blend = gfx::BlendFactor::InvSrcAlpha;

  /// Called with the step in seconds. False is logged as a failure. Each call runs a copy, so keep state elsewhere.
  std::function<bool(D3DPlane&, double)> update_callback;

 protected:
  ~D3DPlane() override;

 private:
  platform::Result ShowTexture(Created<D3DTexture> texture);
  platform::Result DecodeIntoSurface(std::string_view path, gfx::Format format, Pool pool);
  void ReleaseSurfaces();
  math::Matrix Placement() const;

  Ref<D3DTexture> texture_;
  gfx::TexturePtr surface_;
  gfx::TexturePtr surface_copy_;  ///< Only for a surface in the default pool.

  gfx::Primitive primitive_ = gfx::Primitive::Points;
  std::vector<TVertex2> vertices_;
  std::vector<TVertex2> placed_;
  bool second_coordinates_ = false;
  math::RectF bounds_;

  bool update_pending_ = false;
  ResourceList<D3DPlane>::Place place_;
};

inline auto& PlaneList = ResourceList<D3DPlane>::Make();

// These hand out a plane even when they fail. It is then empty.

enum class PlaneKind { Texture, Surface };

Created<D3DPlane> D3D_CreateTexturePlane(math::Size size, gfx::Format format = gfx::Format::Unknown);

/// Of the options, a surface heeds only the format and the pool.
Created<D3DPlane> D3D_LoadPlane(std::string_view path, PlaneKind kind = PlaneKind::Texture,
                                const TextureOptions& options = {}, bool mirror = false);

/// A quad that shows an area of the texture, or all of it.
Created<D3DPlane> D3D_CreatePlaneFromTexture(Ref<D3DTexture> texture, const std::optional<math::Rect>& area = {});
