#pragma once

#include <cstdint>

#include "platform/math/rect.h"

namespace gfx {

/// What a host gives the device: an OpenGL 3.3 core context and a place to show finished pictures. The device draws off
/// screen, so that place needs no depth buffer, stencil buffer or alpha. All calls come from the main thread.
class Display {
 public:
  virtual ~Display() = default;

  /// Makes the context current; false when that is impossible just now. The device calls it when it is made, reset
  /// and destroyed, and before it presents. In between nobody else may make another context current.
  virtual bool make_current() = 0;

  /// In device pixels. The back buffer is stretched to fill it. While it is empty nothing is presented.
  virtual math::Size drawable_size() const = 0;

  /// In hertz; 0 when it is not known.
  virtual int refresh_rate() const { return 0; }

  /// The OpenGL framebuffer that `swap` shows.
  virtual uint32_t framebuffer() { return 0; }

  /// How many vertical blanks a swap waits for: 0 or 1.
  virtual void set_swap_interval(int interval) = 0;

  virtual void swap() = 0;

  /// Whether what is drawn into the back buffer is rasterised. A display whose pictures nobody looks at for a while may
  /// say no: the device then drops the clears and draws into the back buffer and into the targets that are drawn anew
  /// in every frame, which cost most of a frame's time on a software rasteriser. It keeps those into other targets,
  /// whose pictures later frames may use.
  virtual bool rasterises() const { return true; }
};

}  // namespace gfx
