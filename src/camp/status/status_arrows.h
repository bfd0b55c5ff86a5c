#pragma once

#include "platform/math/rect.h"

class D3DTexture;

// The inputs and the two arrows by which the stand-alone status view steps through the units.

/// Where the arrows lie in the back buffer.
math::Rect StatusLeftArrow();
math::Rect StatusRightArrow();

enum class UnitStep { None, Previous, Next };

/// Home, mouse button 3 or pad button 4, else End, mouse button 4 or pad button 5, pressed or repeating.
UnitStep SteppingKeys();
/// A pointer on an arrow shows the hand, and a decision input there steps.
UnitStep SteppingByArrows();

/// The left half of the sheet on the left and the right half on the right, with the menus' drawing state.
void DrawStatusArrows(const D3DTexture& sheet);

/// Puts the pointer 2 pixels above the middle of the left arrow's bottom edge, or in the right arrow.
void PointAtLeftArrow();
void PointAtRightArrow();
/// Puts the pointer at the right end of a row, half-way down it.
void PointAtRowEnd(const math::Rect& row);
/// Puts the pointer in the middle of a row.
void PointAtRow(const math::Rect& row);
bool PointerOn(const math::Rect& area);
