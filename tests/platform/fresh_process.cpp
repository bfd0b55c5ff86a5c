/*
 * Builds one FreshProcess when the program starts, outside any test.
 */
#include "platform/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepPlatformFresh);

}  // namespace
