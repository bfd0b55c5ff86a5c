#include "app/support/fresh_state.h"

#include "app/hooks.h"
#include "app/startup/display_settings.h"
#include "app/window/main_window.h"
#include "bindings/support/fresh_state.h"

void KeepAppFresh(FreshProcess& fresh) {
  fresh.keep(FrontEndHooks, DialogHooks, DisguiseHooks, LauncherScreenSize, MainWindowReady, MainLoopStarted);
  KeepBindingsFresh(fresh);
}
