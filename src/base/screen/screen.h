#pragma once

#include <vector>

#include "base/object/hook.h"
#include "platform/math/rect.h"

// The game is laid out on a virtual screen, which is scaled to fit the back buffer and centred in it.

inline constexpr int VirtualScreenWidth = 1024;
inline constexpr int VirtualScreenHeight = 576;

/// The size of the back buffer, as the settings give it.
inline int ScreenWidth = VirtualScreenWidth;
inline int ScreenHeight = VirtualScreenHeight;

/// Back-buffer pixels for each unit of the virtual screen.
inline double ScreenScale = 1;

/// Where the virtual screen lies in the back buffer.
inline math::Rect VirtualScreenRect{0, 0, VirtualScreenWidth, VirtualScreenHeight};

inline constexpr int unscaled_message_font_height = 20;
inline int MessageFontHeight = unscaled_message_font_height;

/// Sets all of the above.
void SetScreenSize(math::Size size);

/// The size of the primary monitor at start-up.
inline math::Size DesktopSize;

/// The host's monitors, the primary one first. While the host has none, as while no screen is attached, one of the
/// virtual screen's size stands in, so that a window always has a place.
std::vector<math::Rect> Monitors();

inline bool Windowed = true;

enum class ScreenMode { Window = 0, FullScreen = 1, DesktopSized = 2 };

/// A change of mode has failed, and the next frame is to go back.
enum class ScreenFallback { ToFullScreen = -1, None = 0, ToWindow = 1 };
inline ScreenFallback ScreenModeRetry = ScreenFallback::None;

struct ScreenModeChange {
  bool succeeded = false;
  bool resized = false;  ///< The back buffer has another size now.
};

inline Hook<ScreenModeChange(ScreenMode)> ChangeScreenModeHook;
