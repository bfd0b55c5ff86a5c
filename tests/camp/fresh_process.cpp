/*
 * A static object hands `KeepCampFresh` to this test program's state keeping.
 */
#include "camp/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepCampFresh);

}  // namespace
