/*
 * Hands KeepDeviceFresh to a static object, which no test has to call.
 */
#include "device/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepDeviceFresh);

}  // namespace
