#pragma once

/// The overlay pass of the menu windows: the active one lies in front, and newer ones lie in front of older ones.
/// It clears the depth buffer.
void DrawMenuWindows();
