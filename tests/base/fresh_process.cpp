#include "base/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepBaseFresh);

}  // namespace
