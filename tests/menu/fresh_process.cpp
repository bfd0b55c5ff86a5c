/*
 * Hands KeepMenuFresh to a static object, so no test calls it.
 */
#include "menu/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepMenuFresh);

}  // namespace
