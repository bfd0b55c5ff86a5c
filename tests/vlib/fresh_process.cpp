/*
 * Hands KeepVlibFresh to a FreshProcess object built during static initialisation.
 */
#include "vlib/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepVlibFresh);

}  // namespace
