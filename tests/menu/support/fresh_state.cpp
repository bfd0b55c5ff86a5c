/*
 * Registers the menu teardown that runs at a reset and the two defaults that are kept, then adds
 * the effect state the menus draw on.
 */
#include "menu/support/fresh_state.h"

#include "effect/support/fresh_state.h"
#include "menu/frame/metrics.h"
#include "menu/frame/window_frames.h"
#include "menu/menu2/widget/widgets.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/cursor_timers.h"
#include "menu/window/menu_window.h"
#include "menu/window/window_list.h"

void KeepMenuFresh(FreshProcess& fresh) {
  fresh
      .reset([] {
        // Menus go first, while the windows they own still exist.
        CloseAllGameMenusAndInfo();
        ResetMenuCursorTimers();
        DestroyAllMenuWindows();
        ResetMenuWindowMetrics();
        menu2::ResetFrameMetrics();
      })
      .keep(MenuWindowDefaultFrames, DefaultMenuWindowFont);
  KeepEffectFresh(fresh);
}
