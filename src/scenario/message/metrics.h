#pragma once

#include "base/screen/screen.h"
#include "platform/gfx/texture_stage.h"
#include "platform/math/convert.h"

// The measures from which the message window and the backlog are laid out, in pixels of the back buffer.

/// Full-width characters in a line, unless a script says otherwise.
inline constexpr int default_text_columns = 33;

/// A length on the virtual screen.
inline int ScaledLength(double units) { return math::truncate(units * ScreenScale); }

/// The height of the story text, which is the width of a full-width character too.
inline int MessageLineHeight() { return math::truncate(1.1 * MessageFontHeight); }

/// From one line to the next.
inline int MessageLinePitch() { return math::truncate(1.4 * MessageLineHeight()); }

inline int RubyHeight() { return 4 * MessageLineHeight() / 9; }

/// Pictures that are drawn at the screen's scale stay crisp where that is 1.
inline gfx::Filter ScreenScaleFilter() { return ScreenScale == 1 ? gfx::Filter::Point : gfx::Filter::Linear; }
