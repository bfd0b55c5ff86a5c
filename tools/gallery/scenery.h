#pragma once

namespace gallery {

/// A chequered floor and a figure, lit by a sun and by whatever other lights are on.
void draw_scenery();

}  // namespace gallery
