#include "vlib/support/fresh_state.h"

#include "base/support/fresh_state.h"
#include "vlib/random/shared_random.h"

void KeepVlibFresh(FreshProcess& fresh) {
  fresh.keep(velmo::shared_random());
  KeepBaseFresh(fresh);
}
