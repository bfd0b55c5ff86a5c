#pragma once

#include <cstdint>
#include <memory>

#include "device/graphics/resources/texture.h"
#include "device/graphics/state/drawing_states.h"
#include "platform/math/rect.h"
#include "scenario/message/text/glyph_run.h"

/// While it lives, drawing goes into a text texture. Afterwards the back buffer is the target again.
class TextTarget {
 public:
  explicit TextTarget(const D3DTexture& texture);
  ~TextTarget();

 private:
  velmo::graphic::flat_state_t flat_;
};

/// Makes the current slot's text planes if need be. Null when it has no frame, or they cannot be made.
std::unique_ptr<TextTarget> BeginMessageTextDraw();

/// The painter of the message window, for use under a `TextTarget`.
uint32_t DrawMessageGlyphs(const GlyphRun& run);

// These work on the current slot.

/// Where on the screen the text planes lie, unless a script moves them.
math::Point TextPlanesHome();
void PlaceTextPlanes(math::Point corner);
void ClearTextPlanes();
