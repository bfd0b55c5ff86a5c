#pragma once

#include <optional>

#include "device/graphics/resources/resource.h"
#include "device/graphics/resources/resource_list.h"
#include "platform/gfx/texture.h"
#include "platform/math/rect.h"
#include "platform/result.h"

/// A 16-bit depth buffer for an offscreen pass. A device reset makes it anew, without its contents.
///
///     Ref<D3DSurface> depth = D3D_CreateDepthStencilSurface({512, 512});
///     D3D_Device()->set_depth_buffer(depth->Surface());
class D3DSurface final : public D3DResource {
 public:
  D3DSurface();

  platform::Result CreateDepthStencilSurface(math::Size size);

  /// Null during a reset, and another one afterwards.
  const gfx::DepthBufferPtr& Surface() const { return surface_; }

  // For `D3DApplication`.
  void ReleaseForReset() { surface_ = nullptr; }
  platform::Result Restore();
  void Clear();

 private:
  ~D3DSurface() override;

  gfx::DepthBufferPtr surface_;
  std::optional<math::Size> size_;  ///< Known once it has been created.
  ResourceList<D3DSurface>::Place place_;
};

inline auto& SurfaceList = ResourceList<D3DSurface>::Make();

/// A failure leaves no surface.
Created<D3DSurface> D3D_CreateDepthStencilSurface(math::Size size);
