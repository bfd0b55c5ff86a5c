/*
 * Constructs a FreshProcess from KeepFieldFresh during static initialization, at namespace scope.
 */
#include "field/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepFieldFresh);

}  // namespace
