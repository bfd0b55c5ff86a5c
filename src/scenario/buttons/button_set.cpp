/*
 * Keeps one record for each window button and derives the look of its sprite from two facts,
 * whether it is enabled and which state it is in. Changes go through SetButton, which stores both,
 * renews the animation and may click; SetButtonState lets only real changes reach it. Rectangles
 * are measured on demand by an invisible draw and then kept in the record.
 */
#include "scenario/buttons/button_set.h"

#include <fmt/printf.h>

#include <string_view>

#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "device/sound/system_sounds.h"
#include "platform/gfx/scoped.h"
#include "script/state/system_flags.h"

namespace {

constexpr std::string_view button_names[] = {"SKIP", "AUTO", "LOG", "MENU", "SAVE", "QSAVE", "LOAD", "QLOAD"};
// Indexed by ButtonState, so the order must match it; Latched shares the look of Down.
constexpr std::string_view state_names[] = {"ENABLE", "OVER", "DOWN", "DOWN"};

void PlayHoverSound(WindowButton button) {
  const bool runs = button == WindowButton::Auto && SystemFlags.auto_mode;
  if (!runs && !SystemFlags.skip_running) PlaySystemSound(SystemSound::Move);
}

/// A sprite knows its bounds only from being drawn, so it is drawn where nothing can show.
math::Rect Measure(ISprite& sprite) {
  const gfx::Scoped position(sprite.position);
  const gfx::Scoped channels(D3D_State().color_mask, gfx::ColorMask::none());
  const gfx::Scoped depth(D3D_State().depth.write, false);
  PlaceButton(sprite, ButtonBarOrigin());
  sprite.Draw(false);
  return sprite.bounds.empty() ? math::Rect() : sprite.bounds;
}

}  // namespace

Button& ButtonOf(WindowButton button) {
  // Made on first use and never deleted, so no sprite is destroyed during static destruction.
  // `None` and `FastForward` lie past the eight entries, and `at` throws for them.
  static auto& buttons = *new std::array<Button, window_button_count>;
  return buttons.at(static_cast<size_t>(button));
}

void RefreshButton(WindowButton button) {
  const Button& shown = ButtonOf(button);
  if (!shown.sprite) return;
  // Being disabled outranks the state: a disabled Save asks for "SAVE_DISABLE" even under the
  // pointer, an enabled QuickLoad there for "QLOAD_OVER".
  const std::string_view look = shown.enabled ? state_names[static_cast<size_t>(shown.state)] : "DISABLE";
  shown.sprite->SetAnimation(fmt::sprintf("%s_%s", button_names[static_cast<size_t>(button)], look),
                             sprite_flag::playing);
}

void SetButton(WindowButton button, bool enabled, ButtonState state) {
  ButtonOf(button).enabled = enabled;
  ButtonOf(button).state = state;
  RefreshButton(button);
  if (enabled && state == ButtonState::Over) PlayHoverSound(button);
}

void SetButtonState(WindowButton button, ButtonState state) {
  // The test for `None` must come first, since ButtonOf would throw for it.
  if (button >= WindowButton::None || ButtonOf(button).state == state) return;
  SetButton(button, ButtonOf(button).enabled, state);
}

math::Point ButtonBarOrigin() { return {VirtualScreenRect.left, VirtualScreenRect.bottom}; }

void PlaceButton(ISprite& sprite, math::Point origin) {
  sprite.position.x = static_cast<float>(origin.x);
  sprite.position.y = static_cast<float>(origin.y);
}

math::Rect GetButtonRect(WindowButton button, bool try_again_later) {
  Button& measured = ButtonOf(button);
  if (measured.rect) return *measured.rect;
  const math::Rect rect = measured.sprite ? Measure(*measured.sprite) : math::Rect();
  // With `try_again_later` an empty result is not stored, so the next call measures again.
  if (!rect.empty() || !try_again_later) measured.rect = rect;
  return rect;
}
