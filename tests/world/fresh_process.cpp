/*
 * Hands the world's resets to one object for the test program.
 */
#include "world/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepWorldFresh);

}  // namespace
