#pragma once

#include <cstdint>

#include "platform/math/rect.h"
#include "scenario/picture/links.h"

// How the links of a group answer the pointer.

/// What its picture covered when it was last drawn; empty when there is none.
math::Rect LinkArea(const Link& link);

void ShowLinksHovered(int32_t group);
void ShowLinksReleased(int32_t group);

/// Each of these animations holds the script until it ends.
void ShowLinksPressed(int32_t group);
