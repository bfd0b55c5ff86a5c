/*
 * Registers one reset and a list of globals to keep, then passes the same object on to the
 * bindings' counterpart.
 */
#include "app/support/fresh_state.h"

#include "app/disguise/memo.h"
#include "app/hooks.h"
#include "app/startup/display_settings.h"
#include "app/window/main_window.h"
#include "bindings/support/fresh_state.h"

void KeepAppFresh(FreshProcess& fresh) {
  fresh.reset(ForgetUnsavedMemo)
      .keep(FrontEndHooks, DialogHooks, DisguiseHooks, LauncherScreenSize, MainWindowReady, MainLoopStarted);
  KeepBindingsFresh(fresh);
}
