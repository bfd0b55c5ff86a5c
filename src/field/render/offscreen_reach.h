#pragma once

#include <optional>

#include "platform/math/matrix.h"
#include "platform/math/rect.h"

/// Where the main pass can read the reflection and under-water images this frame, in screen coordinates from 0 to 1
/// (the top left is 0, 0). The parts that read them do so around their own pixels, moved by their ripples, so what lies
/// further out never reaches the screen; those images need no more than this drawn. Nothing when no such part is in
/// view; the whole screen when it cannot be told.
///
///     const std::optional<math::RectF> reach = OffscreenReach(state.view * state.projection);
std::optional<math::RectF> OffscreenReach(const math::Matrix& view_projection);

/// The pixels of an image of that size that hold the reach, with room for its smooth filter.
math::Rect ReachedPixels(const math::RectF& reach, math::Size image);
