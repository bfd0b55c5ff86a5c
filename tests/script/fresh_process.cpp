/*
 * Hands KeepScriptFresh to a FreshProcess that lives as long as the test program.
 */
#include "script/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepScriptFresh);

}  // namespace
