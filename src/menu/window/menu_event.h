#pragma once

#include <cstdint>
#include <functional>

#include "menu/window/menu_item.h"
#include "platform/math/rect.h"

class CMenuWindow;

/// What a menu window tells its owner. The value is the current row unless a code says otherwise.
enum class MenuCode {
  Create = 0,   ///< Answer true to refuse.
  Confirm = 1,  ///< -1 for a click beside the row of a modal or frozen window; true ends that frame's input.
  Cancel = 2,
  PointerOver = 3,            ///< With `pointer`.
  PointerOverScrollPart = 4,  ///< With `pointer`, which is outside the frame.

  // True keeps the cursor where it is.
  PageUp = 5,
  PageDown = 6,
  Left = 7,
  Right = 8,
  Up = 9,
  Down = 10,
  UpArrow = 11,    ///< Comes before `Up` when the arrow was pressed.
  DownArrow = 12,  ///< Likewise before `Down`.
  Wheel = 13,      ///< The value is the steps, negative upwards.

  CursorMoved = 14,  ///< Or the focus changed; -1 when the window has lost it.
  BeforeDraw = 15,   ///< True skips the window.
  DrawItem = 16,     ///< With `draw_info`. True when the owner has drawn the item.
  Frame = 17,        ///< Once a frame for the active window, after its input. True leaves `step` set.
  AfterDraw = 18,
  Overlay = 19,  ///< After all windows were drawn.
  Destroy = 20,
  LoseFocus = 21,  ///< With `successor`. True skips the `CursorMoved` that follows.
  GainFocus = 22,  ///< True skips the `CursorMoved` that follows.
};

struct MenuWindowDrawInfo {
  int32_t index = 0;
  math::Rect rect;  ///< The item's text width by the row height, at the row's place.
  CMenuWindowItem* item = nullptr;
};

struct MenuEvent {
  MenuCode code = MenuCode::Create;
  int32_t value = 0;
  math::Point pointer{};
  const MenuWindowDrawInfo* draw_info = nullptr;
  CMenuWindow* successor = nullptr;  ///< The window that gets the focus.
};

/// Answers true when it has handled the event. It may destroy any window, its own too.
using MenuWindowCallback = std::function<bool(CMenuWindow& window, const MenuEvent& event)>;
