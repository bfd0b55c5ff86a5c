/*
 * Makes a depth buffer and brings it back after a device reset. A surface is in `SurfaceList` from
 * its constructor to its destructor. A reset drops the buffer but keeps `size_`, from which
 * `Restore` makes another; `Clear` forgets both, and `Restore` then does nothing.
 */
#include "device/graphics/resources/surface.h"

#include "device/graphics/application.h"
#include "device/graphics/failure_log.h"

using platform::Result;

namespace {
constexpr gfx::Format depth_format = gfx::Format::D16;
}

D3DSurface::D3DSurface() : place_(SurfaceList.Add(*this)) {}

D3DSurface::~D3DSurface() { SurfaceList.Remove(place_); }

Result D3DSurface::CreateDepthStencilSurface(math::Size size) {
  if (!D3D_Device()) return Result::Fail;
  Clear();
  surface_ = gfx::DepthBuffer::create(size, depth_format);
  if (!surface_) return LogIfFailed("D3DSurface::CreateDepthStencilSurface", Result::InvalidCall);
  // Set only on success, so `Restore` does not retry a creation that failed.
  size_ = size;
  return Result::Ok;
}

Result D3DSurface::Restore() {
  if (surface_ || !size_) return Result::Ok;
  surface_ = gfx::DepthBuffer::create(*size_, depth_format);
  return LogIfFailed("D3DSurface::Restore", surface_ ? Result::Ok : Result::InvalidCall, Name());
}

void D3DSurface::Clear() {
  surface_ = nullptr;
  size_.reset();
}

Created<D3DSurface> D3D_CreateDepthStencilSurface(math::Size size) {
  return CreateResource<D3DSurface>([&](D3DSurface& surface) { return surface.CreateDepthStencilSurface(size); });
}
