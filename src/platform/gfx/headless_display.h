#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/display.h"
#include "platform/image/image.h"
#include "platform/math/rect.h"

namespace gfx {

/// A display that needs neither a window system nor a graphics card, and whose picture can be read.
///
///   auto display = gfx::HeadlessDisplay::create({640, 480});
///   auto device = gfx::Device::create(*display, {.size = {640, 480}});
///   ...
///   device->present();
///   platform::Image shown = display->presented();
class HeadlessDisplay final : public Display {
 public:
  /// Null when the system offers no OpenGL 3.3.
  static std::unique_ptr<HeadlessDisplay> create(math::Size size);
  ~HeadlessDisplay() override;

  /// Stands for a change of the window's size. The picture is black until the next swap.
  void resize(math::Size size);

  /// The opaque picture that the last swap showed.
  platform::Image presented();
  int swap_count() const { return swap_count_; }
  int swap_interval() const { return swap_interval_; }

  /// Off, the back buffer keeps what it last held, and so does every picture that is copied from it. On at first.
  void set_rasterising(bool rasterising) { rasterising_ = rasterising; }

  bool make_current() override;
  math::Size drawable_size() const override { return size_; }
  uint32_t framebuffer() override;
  void set_swap_interval(int interval) override { swap_interval_ = interval; }
  void swap() override;
  bool rasterises() const override { return rasterising_; }

 private:
  struct Context;
  explicit HeadlessDisplay(std::unique_ptr<Context> context);

  std::unique_ptr<Context> context_;
  math::Size size_;
  bool shown_ = false;
  int swap_count_ = 0;
  int swap_interval_ = 1;
  bool rasterising_ = true;
};

}  // namespace gfx
