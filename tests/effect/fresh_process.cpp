#include "effect/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepEffectFresh);

}  // namespace
