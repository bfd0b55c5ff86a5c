#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "menu/menu2/grid/hit.h"
#include "menu/menu2/grid/item.h"
#include "menu/menu2/widget/input_event.h"

namespace menu2 {

/// `decided` is false for a cancel. There is no cell when the menu or the item takes none; one that is given may be
/// empty.
using DecideCallback = std::function<void(CMenu2&, bool decided, std::optional<GridT> cell, bool by_pointer)>;

/// What a grid menu tells and asks its owner. Any may be empty, and any may let go of the menu.
struct SMenu2Callbacks {
  DecideCallback onDecide;
  std::function<void(CMenu2&)> onDestroy;
  /// False ignores this move of the pointer, and ends a press.
  std::function<bool(CMenu2&, math::Point pointer, const Hit& hit)> onPointer;
  /// Answers the action to run in place of this one, or `Input_None` to keep it.
  std::function<Input_ID(CMenu2&, Input_ID action, bool repeat, bool by_pointer)> onInput;
  /// False when the point is not to count as lying on the cell.
  std::function<bool(CMenu2&, GridT cell, const math::RectF& rect, math::Point point)> onHitTest;
  std::function<void(CMenu2&, GridT cell)> onCursorMove;
  std::function<void(CMenu2&, math::Vector2 target, math::Vector2 applied)> onScroll;
  std::function<void(CMenu2&, bool focused)> onFocus;
  std::function<void(CMenu2&, bool active)> onActivate;
  std::function<void(CMenu2&, double step)> onAdvance;

  /// Answers the id from `CWidgets::RequestBalloon`.
  std::function<uint32_t(const CMenu2&, const CMenu2Item::SBalloonParam&)> showBalloon = CMenu2Item::CDefaultBalloon();

  // These three run twice in a frame in which groups mask each other.
  std::function<void(const CMenu2&, const CMenu2Item::SDrawParam&)> drawItem = CMenu2Item::CDefaultDraw();
  std::function<bool(const CMenu2&)> onPreDraw;  ///< False draws nothing else.
  std::function<void(const CMenu2&)> onPostDraw;
};

}  // namespace menu2
