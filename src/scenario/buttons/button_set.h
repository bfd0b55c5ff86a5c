#pragma once

#include <array>
#include <memory>
#include <optional>

#include "device/sprite/sprite.h"
#include "platform/math/rect.h"
#include "scenario/buttons/window_buttons.h"

// The look and the place of each window button.

enum class ButtonState {
  Idle,
  Over,
  Down,
  Latched,  ///< Its mode runs.
};

struct Button {
  std::unique_ptr<ISprite> sprite;  ///< Null while the lower window has no frame.
  bool enabled = true;
  ButtonState state = ButtonState::Idle;
  std::optional<math::Rect> rect;  ///< Once it has been measured.
};

inline constexpr std::array<WindowButton, window_button_count> all_window_buttons{
    WindowButton::Skip, WindowButton::Auto,      WindowButton::Log,  WindowButton::Menu,
    WindowButton::Save, WindowButton::QuickSave, WindowButton::Load, WindowButton::QuickLoad};

/// For one of `all_window_buttons`.
Button& ButtonOf(WindowButton button);

/// Starts the animation that suits it.
void RefreshButton(WindowButton button);

/// A button that lights up clicks.
void SetButton(WindowButton button, bool enabled, ButtonState state);

/// Does nothing when it has that state already, and for `None`.
void SetButtonState(WindowButton button, ButtonState state);

/// Where the sprites stand while the bar is in place.
math::Point ButtonBarOrigin();
void PlaceButton(ISprite& sprite, math::Point origin);

/// What it covers while the bar is in place; empty when it shows nothing. That is final, unless `try_again_later`.
math::Rect GetButtonRect(WindowButton button, bool try_again_later = false);
