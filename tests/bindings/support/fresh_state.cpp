/*
 * Registers the lottery's clearing and the hooks and picture values to keep, then passes the same
 * object on to the frontend's list.
 */
#include "bindings/support/fresh_state.h"

#include "bindings/hooks.h"
#include "bindings/picture/script_units.h"
#include "bindings/values/lottery.h"
#include "frontend/support/fresh_state.h"

void KeepBindingsFresh(FreshProcess& fresh) {
  fresh.reset(bindings::ClearLottery)
      .keep(bindings::SetMeFlagHook, bindings::OpenSaveMenuHook, bindings::OpenLoadMenuHook,
            bindings::CurrentVisualName, bindings::SpriteSerial);
  KeepFrontendFresh(fresh);
}
