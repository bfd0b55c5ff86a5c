/*
 * Passes KeepAppFresh to a FreshProcess object with static storage.
 */
#include "app/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepAppFresh);

}  // namespace
