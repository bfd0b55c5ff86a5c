#pragma once

#include <cstdint>

class D3DPlane;

// Showing and hiding the message windows. Both fade together, in the direction that the current slot's state gives.

inline constexpr double window_fade_seconds = 0.2;

/// Seconds that are left of the fade. The script process counts it down.
inline float WindowFadeTime = 0;

/// From 0 while the window is fully shown to 1 while it is gone.
double WindowFadeFraction();

/// From 255 while it is fully shown to 0.
uint8_t WindowFadeLevel();

/// Shows the current slot, and with two windows in use the remembered one too.
void ShowMessageWindow(bool immediate);
inline void ShowMessageWindowNow() { ShowMessageWindow(true); }

void HideMessageWindows(bool immediate);

/// For when the window colour has changed.
void UpdateMessageWindowFade();

/// Brings the planes of both slots up to date now, and not with the next frame's update.
void ApplyMessageWindowFade();

enum class WindowPlane { Shadow = 0, Mask = 1, Word = 2, Back = 5 };

/// Makes a plane follow the fade from now on.
void FollowWindowFade(D3DPlane& plane, WindowPlane type);
