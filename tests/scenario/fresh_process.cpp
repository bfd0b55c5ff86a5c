/*
 * Hands KeepScenarioFresh to a FreshProcess object that is constructed during static
 * initialisation.
 */
#include "scenario/support/fresh_state.h"

namespace {

FreshProcess fresh(KeepScenarioFresh);

}  // namespace
