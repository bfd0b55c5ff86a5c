/*
 * Places, draws and updates textured planes in screen space. Each plane keeps two vertex lists of
 * equal length: `vertices_` as given, and `placed_`, which Transform derives from them and Draw
 * sends to the device. Owners change fields and set flags, and the next Draw brings `placed_` up
 * to date before drawing.
 */
#include "device/graphics/resources/plane.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/log/log.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/failure_log.h"
#include "platform/data/byte_reader.h"

using math::Matrix;
using platform::Result;

namespace {

// Both layouts are widened to `TVertex2`, so the rest of the class handles one type.
// RemakeVB_TVertex2 fills the second coordinates of the narrower one.
std::vector<TVertex2> ReadVertices(gfx::VertexView view) {
  platform::ByteReader reader(view.bytes);
  if (view.layout == TVertex2::layout) return reader.read_array<TVertex2>(view.size());
  std::vector<TVertex2> vertices;
  for (const TVertex& v : reader.read_array<TVertex>(view.size())) {
    vertices.push_back({v.x, v.y, v.z, v.rhw, v.color, v.u, v.v});
  }
  return vertices;
}

math::RectF BoundsOf(std::span<const TVertex2> vertices) {
  constexpr float far = std::numeric_limits<float>::max();
  // Starts inside out, so the first vertex replaces all four sides: (10, 20) and (110, 70) give
  // 10, 20, 110, 70.
  math::RectF bounds{far, far, -far, -far};
  for (const TVertex2& vertex : vertices) {
    bounds = {std::min(bounds.left, vertex.x), std::min(bounds.top, vertex.y), std::max(bounds.right, vertex.x),
              std::max(bounds.bottom, vertex.y)};
  }
  return bounds;
}

}  // namespace

D3DPlane::D3DPlane() : place_(PlaneList.Add(*this)) {}

D3DPlane::~D3DPlane() { PlaneList.Remove(place_); }

void D3DPlane::Clear() {
  SetTexture(nullptr);
  ReleaseVB();
}

Result D3DPlane::CreateVB(gfx::Primitive primitive, gfx::VertexView vertices) {
  constexpr std::string_view operation = "D3DPlane::CreateVB";
  if (vertices.layout != TVertex::layout && vertices.layout != TVertex2::layout) {
    ReleaseVB();
    LogPrintf("%s: invalid fvf format.", operation);
    return LogIfFailed(operation, Result::InvalidArgument, Name());
  }
  vertices_ = ReadVertices(vertices);
  // Cleared before the test for empty input, so a failed call leaves nothing old to draw.
  placed_.clear();
  if (vertices_.empty()) return LogIfFailed(operation, Result::InvalidCall, Name());
  primitive_ = primitive;
  second_coordinates_ = vertices.layout == TVertex2::layout;
  return Transform(Extent::Everything);
}

Result D3DPlane::RemakeVB_TVertex2() {
  if (second_coordinates_) return Result::Ok;
  if (vertices_.empty()) return LogIfFailed("D3DPlane::RemakeVB_TVertex2", Result::Fail, Name());
  for (TVertex2& vertex : vertices_) {
    vertex.u2 = vertex.u;
    vertex.v2 = vertex.v;
  }
  second_coordinates_ = true;
  return Transform(Extent::Everything);
}

void D3DPlane::ReleaseVB() {
  vertices_.clear();
  placed_.clear();
  second_coordinates_ = false;
}

Matrix D3DPlane::Placement() const {
  // The leftmost factor acts first, so scale and rotation work around the pivot. With pivot (50,
  // 50), scale 2, no rotation and position (100, 50), vertex (50, 50) lands on (100, 50) and
  // vertex (0, 0) on (0, -50).
  return Matrix::translation({-pivot.x, -pivot.y, 0}) * Matrix::scaling({scale.x, scale.y, 1}) *
         Matrix::rotation_z(rotation) * Matrix::translation(position);
}

Result D3DPlane::Transform(Extent extent) {
  if (vertices_.empty()) return LogIfFailed("D3DPlane::Transform", Result::InvalidCall, Name());
  if (extent == Extent::Everything) {
    // The copy also restores the length that the loop relies on. A colour or alpha applied earlier
    // is lost unless its flag is set again.
    placed_ = vertices_;
    flags |= placement_changed;
  }
  const Matrix placement = Placement();
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const TVertex2& source = vertices_[i];
    TVertex2& placed = placed_[i];
    if (flags & placement_changed) {
      // Starts from the source vertex, not the placed one, so repeated changes do not add up. The
      // depth comes from `position` alone.
      const math::Vector4 point = transform({source.x, source.y, 0}, placement);
      placed.x = point.x;
      placed.y = point.y;
      placed.z = point.z;
    }
    if (flags & colour_changed) placed.color = colour;
    // Runs after the colour step and wins when both flags are set: `colour` 0x80FF0000 over a
    // vertex of 0xFF00FF00 gives 0x8000FF00.
    if (flags & alpha_changed) placed.color = argb::with_alpha(source.color, argb::alpha(colour));
  }
  bounds_ = BoundsOf(placed_);
  flags &= ~anything_changed;
  return Result::Ok;
}

void D3DPlane::SetAlpha(uint8_t alpha) {
  colour = argb::with_alpha(colour, alpha);
  // This gives every vertex the red, green and blue of `colour` too. To keep the vertices' own,
  // set `alpha_changed` instead.
  flags |= colour_changed;
}

Result D3DPlane::Draw(Blending blending) {
  constexpr std::string_view operation = "D3DPlane::Draw";
  gfx::Device* device = D3D_Device();
  if (!device) return Result::Fail;
  if (placed_.empty()) return LogIfFailed(operation, Result::InvalidCall, Name());
  if (flags & anything_changed) Transform(Extent::Changes);

  gfx::State& state = device->state();
  if (filter != gfx::Filter::None) state.samplers[0].set_filter(filter);
  if (blending == Blending::Own) {
    state.blend.color.src = source_blend;
    state.blend.color.dest = destination_blend;
  }
  D3D_SetTexture(0, texture_.get());
  return LogIfFailed(operation, device->draw(primitive_, placed_), Name());
}

Result D3DPlane::Update(double step) {
  if (!update_callback) return Result::Ok;
  // The callback may release this plane, or replace itself.
  const Ref<D3DPlane> self(this);
  const auto callback = update_callback;
  if (callback(*this, step)) return Result::Ok;
  return LogIfFailed("D3DPlane::Update", Result::Fail, Name());
}

void D3DPlane::UpdateAll(double step) {
  const velmo::scoped_lock_t lock(ResourceLock);
  // Marking first keeps planes that a callback makes out of this round, since theirs starts
  // unmarked.
  PlaneList.ForEach([](D3DPlane& plane) { plane.update_pending_ = static_cast<bool>(plane.update_callback); });
  PlaneList.ForEach([step](D3DPlane& plane) {
    if (std::exchange(plane.update_pending_, false)) plane.Update(step);
  });
}

void D3DPlane::DrawOverlays() {
  gfx::Blend& blend = D3D_State().blend;
  blend.enabled = true;
  blend.color.src = gfx::BlendFactor::SrcAlpha;
  blend.color.dest = gfx::BlendFactor::InvSrcAlpha;
  PlaneList.ForEach([](D3DPlane& plane) {
    // Draw puts in the plane's own blend factors, and a plane that fails does not stop the rest.
    if (plane.flags & overlay) plane.Draw();
  });
}
