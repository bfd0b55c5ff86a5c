/*
 * Renews the title screen and restores its flags and tables before the camp's state.
 */
#include "frontend/support/fresh_state.h"

#include "camp/support/fresh_state.h"
#include "frontend/title/extras_flags.h"
#include "frontend/title/title_items.h"
#include "frontend/title/title_tables.h"

void KeepFrontendFresh(FreshProcess& fresh) {
  fresh.renew(TitleScreen).keep(ExtrasFlags, Titles);
  KeepCampFresh(fresh);
}
