/*
 * Hands KeepBindingsFresh to a FreshProcess object during static initialisation.
 */
#include "bindings/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepBindingsFresh);

}  // namespace
