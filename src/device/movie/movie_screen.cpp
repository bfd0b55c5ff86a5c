#include "device/movie/movie_screen.h"

#include "device/graphics/application.h"
#include "platform/video/player.h"

void MovieScreen::Show(const platform::Image& picture) {
  if (!picture_) picture_ = gfx::Texture::create({.size = picture.size(), .format = gfx::Format::X8R8G8B8});
  if (picture_) picture_->write(picture);
  Repaint();
}

void MovieScreen::Repaint() {
  gfx::Device* const device = D3D_Device();
  if (!device || failed(device->status())) return;
  gfx::Texture& screen = *device->back_buffer();
  const gfx::Scoped viewport(device->state().viewport, gfx::Viewport::over(screen.bounds()));
  const gfx::Scoped scissor(device->state().scissor, {});
  device->clear({.color = argb::black});
  if (picture_) {
    const math::Rect place = video::fit_picture(picture_->size(), screen.size());
    device->copy(*picture_, picture_->bounds(), screen, place, gfx::Filter::Linear);
  }
  D3DApp->Present();
}
