/*
 * Registers the reset of the run's generators, then the base library's resets.
 */
#include "vlib/support/fresh_state.h"

#include "base/support/fresh_state.h"
#include "vlib/random/random.h"

void KeepVlibFresh(FreshProcess& fresh) {
  fresh.reset(velmo::restart_run_randoms);
  KeepBaseFresh(fresh);
}
