/*
 * Hands `KeepGamedataFresh` to a `FreshProcess` object during static initialisation.
 */
#include "gamedata/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepGamedataFresh);

}  // namespace
