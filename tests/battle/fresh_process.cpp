/*
 * Constructing a static object registers KeepBattleFresh before the tests run.
 */
#include "battle/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepBattleFresh);

}  // namespace
