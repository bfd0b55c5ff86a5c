/*
 * Registers the resets during static initialisation, before any test starts.
 */
#include "frontend/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepFrontendFresh);

}  // namespace
