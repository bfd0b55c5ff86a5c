#pragma once

#include "platform/gfx/texture_stage.h"
#include "vlib/node/view.h"

namespace velmo::graphic {

/// The root of every tree of drawers: units of the virtual screen, counted from its middle.
view_t screen_view();

/// Whether whole units of the view meet the pixels of the screen one for one.
bool is_pixel_exact(const view_t& view);

/// Point sampling for a pixel-exact view, and otherwise linear filtering.
gfx::Filter texture_filter(const view_t& view);

}  // namespace velmo::graphic
