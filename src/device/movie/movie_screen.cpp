/*
 * Copies each movie picture into one texture and draws that, scaled, onto a back buffer cleared to
 * black, then presents it. Show ends in Repaint, so a new picture and a repeated one take the same
 * path.
 */
#include "device/movie/movie_screen.h"

#include "device/graphics/application.h"
#include "platform/video/player.h"

void MovieScreen::Show(const platform::Image& picture) {
  // The first picture sets the size of the texture, which later pictures reuse. If creation fails,
  // the next picture tries again.
  if (!picture_) picture_ = gfx::Texture::create({.size = picture.size(), .format = gfx::Format::X8R8G8B8});
  if (picture_) picture_->write(picture);
  Repaint();
}

namespace {

/// The picture fits the window's client area, which presenting stretches the back buffer over.
math::Rect PlaceInBackBuffer(math::Size picture, math::Size back_buffer, math::Size client) {
  if (client.width <= 0 || client.height <= 0) return video::fit_picture(picture, back_buffer);
  const math::Rect place = video::fit_picture(picture, client);
  // Client coordinates are scaled to the back buffer: x = 200 in a client 1600 wide becomes 200 *
  // 800 / 1600 = 100 in a buffer 800 wide. The product is taken in 64 bits so that it cannot
  // overflow.
  const auto across = [&](int32_t x) { return static_cast<int32_t>(int64_t{x} * back_buffer.width / client.width); };
  const auto down = [&](int32_t y) { return static_cast<int32_t>(int64_t{y} * back_buffer.height / client.height); };
  return {across(place.left), down(place.top), across(place.right), down(place.bottom)};
}

}  // namespace

void MovieScreen::Repaint() {
  gfx::Device* const device = D3D_Device();
  if (!device || failed(device->status())) return;
  gfx::Texture& screen = *device->back_buffer();
  const gfx::Scoped viewport(device->state().viewport, gfx::Viewport::over(screen.bounds()));
  const gfx::Scoped scissor(device->state().scissor, {});
  device->clear({.color = argb::black});
  if (picture_) {
    const math::Rect place = PlaceInBackBuffer(picture_->size(), screen.size(), device->display_size());
    device->copy(*picture_, picture_->bounds(), screen, place, gfx::Filter::Linear);
  }
  D3DApp->Present();
}
