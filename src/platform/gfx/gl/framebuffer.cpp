/*
 * Directs drawing to the current target and depth buffer, and copies, clears and shows textures
 * through framebuffer objects kept apart from the one for drawing. The setters only record a
 * change; `open` then binds and attaches what is out of date. Two flags carry this: `attached_`
 * falls when the target, face or depth buffer changes, and `bound_` when a copy, fill or show has
 * bound another framebuffer for drawing.
 */
#include "platform/gfx/gl/framebuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

#include "platform/gfx/color.h"

namespace gfx::gl {
namespace {

bool covers(math::Size outer, math::Size inner) { return outer.width >= inner.width && outer.height >= inner.height; }

}  // namespace

Framebuffer::Framebuffer(const std::shared_ptr<Bin>& bin, Surfaces& surfaces)
    : surfaces_(surfaces),
      drawing_(bin, Kind::Framebuffer),
      copy_source_(bin, Kind::Framebuffer),
      copy_destination_(bin, Kind::Framebuffer) {}

void Framebuffer::set_target(TexturePtr target, int face) {
  if (target != target_ || face != face_) attached_ = false;
  target_ = std::move(target);
  face_ = face;
}

void Framebuffer::set_depth_buffer(DepthBufferPtr buffer) {
  if (buffer != depth_buffer_) attached_ = false;
  depth_buffer_ = std::move(buffer);
}

uint32_t Framebuffer::stencil_mask() const {
  // For 8 stencil bits this is (1 << 8) - 1 = 255, and for a format without stencil 0.
  return has_depth() ? (1u << stencil_bits(depth_buffer_->format())) - 1 : 0;
}

void Framebuffer::open() {
  if (!std::exchange(bound_, true)) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawing_.name());
  if (!std::exchange(attached_, true) || !surfaces_.is_current(*target_)) {
    surfaces_.attach(GL_DRAW_FRAMEBUFFER, *target_, face_);
    // Without a depth buffer the name is 0, which detaches the one before.
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                           has_depth() ? surfaces_.upload(fitting_depth_buffer()) : 0, 0);
  }
  Surfaces::mark_drawn(*target_, face_);
}

/// OpenGL would draw only as far as the smaller of the two reaches.
DepthBuffer& Framebuffer::fitting_depth_buffer() {
  const math::Size needed = target_->size();
  if (covers(depth_buffer_->size(), needed)) return *depth_buffer_;

  const math::Size known = stand_in_ ? stand_in_->size() : math::Size{};
  if (!covers(known, needed)) {
    // Grows in both directions and never shrinks: after a 1024 × 512 target, one of 512 × 1024
    // makes it 1024 × 1024, which then serves both.
    const math::Size size{std::max(known.width, needed.width), std::max(known.height, needed.height)};
    stand_in_ = DepthBuffer::create(size, Format::D24S8);
  }
  return *stand_in_;
}

void Framebuffer::copy(Texture& source, const math::Rect& from, Texture& destination, const math::Rect& to,
                       Filter filter) {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy_destination_.name());
  surfaces_.attach(GL_DRAW_FRAMEBUFFER, destination, 0);
  blit(source, from, to, from.size() == to.size() ? Filter::Point : filter);
  Surfaces::mark_drawn(destination, 0);
}

void Framebuffer::fill(Texture& texture, uint32_t argb) {
  // The next `open` must bind `drawing_` again; its attachments are untouched, so `attached_`
  // stays.
  bound_ = false;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy_destination_.name());
  surfaces_.attach(GL_DRAW_FRAMEBUFFER, texture, 0);
  const Color color = Color::from_argb(argb);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
  Surfaces::mark_drawn(texture, 0);
}

void Framebuffer::show(Texture& picture, uint32_t window, math::Size size) {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
  // Top and bottom are swapped to turn the picture over: in a window 600 high, its first row lands
  // at 600, the top edge.
  blit(picture, picture.bounds(), {0, size.height, size.width, 0},
       picture.size() == size ? Filter::Point : Filter::Linear);
}

void Framebuffer::blit(Texture& source, const math::Rect& from, const math::Rect& to, Filter filter) {
  bound_ = false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, copy_source_.name());
  surfaces_.attach(GL_READ_FRAMEBUFFER, source, 0);
  glBlitFramebuffer(from.left, from.top, from.right, from.bottom, to.left, to.top, to.right, to.bottom,
                    GL_COLOR_BUFFER_BIT, filter >= Filter::Linear ? GL_LINEAR : GL_NEAREST);
}

}  // namespace gfx::gl
