#pragma once

#include <QOpenGLContext>
#include <QWindow>

#include "platform/gfx/display.h"

namespace platform {

/// Presents into a window that Qt has embedded in the main one.
class QtDisplay final : public gfx::Display {
 public:
  explicit QtDisplay(QWindow& surface);

  /// False when the system has no OpenGL 3.3.
  bool usable() const;

  bool make_current() override;
  math::Size drawable_size() const override;
  uint32_t framebuffer() override { return context_.defaultFramebufferObject(); }
  int refresh_rate() const override;
  void set_swap_interval(int interval) override;
  void swap() override;

 private:
  void keep_to_refresh_rate();

  QWindow& surface_;
  QOpenGLContext context_;
  double earliest_swap_ = 0;
};

}  // namespace platform
