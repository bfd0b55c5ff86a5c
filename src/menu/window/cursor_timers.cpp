/*
 * Times how long the cursor has rested and shows one help balloon after a delay. A reset starts
 * both timers again, advancing moves them on by a step in seconds, and the update creates the
 * balloon once the delay has run down to zero.
 */
#include "menu/window/cursor_timers.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "base/settings/options.h"
#include "menu/balloon/balloon.h"
#include "menu/window/menu_window.h"
#include "platform/math/convert.h"

namespace {

struct CursorTimers {
  double highlight_phase = 0;
  int32_t help_delay = 500;  // Milliseconds.
  bool help_asked = false;   // So that a balloon that cannot be made is not tried in every frame.
  std::unique_ptr<CBalloon> help;
} timers;

}  // namespace

void ResetMenuCursorTimers() { timers = {}; }

void AdvanceMenuCursorTimers(double step) {
  timers.highlight_phase += step;
  // A step of 0.016 takes the delay from 500 to 484; it stops at zero.
  timers.help_delay = std::max(0, math::truncate(timers.help_delay - step * 1000));
}

double MenuHighlightPhase() { return timers.highlight_phase; }

void HideMenuHelpBalloon() {
  // help_delay stays as it is, so the balloon can return without a second wait.
  timers.help_asked = false;
  timers.help = nullptr;
}

void UpdateMenuHelpBalloon(const CMenuWindow& window) {
  if (!BalloonEnable || (window.flags & (menu_flag::suspended | menu_flag::hidden))) return HideMenuHelpBalloon();
  const CMenuWindowItem* item = window.FindItem(window.current);
  const math::Rect& list = window.ListRect();
  if (timers.help_asked || timers.help_delay > 0 || !item || item->help.empty() || list.width() <= 0) return;

  // Row 3 of height 24, in a list at 100 scrolled by 48, gives 100 + 72 - 48 = 124.
  const math::Point anchor{(list.left + list.right) / 2, list.top + window.row_height * window.current - window.scroll};
  timers.help_asked = true;
  timers.help = CBalloon::Create(anchor, item->help);
}
