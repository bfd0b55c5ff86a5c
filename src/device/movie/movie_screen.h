#pragma once

#include "platform/gfx/texture.h"
#include "platform/image/image.h"

/// Presents a movie's pictures in the main window, as large as they fit, between black bars.
class MovieScreen {
 public:
  void Show(const platform::Image& picture);

  /// Presents the last picture again; black before the first.
  void Repaint();

 private:
  gfx::TexturePtr picture_;
};
