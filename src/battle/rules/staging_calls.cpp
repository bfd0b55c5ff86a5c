/*
 * Wraps a unit in a temporary marker so that install_effect can start an effect on it.
 */
#include "battle/rules/staging_calls.h"

#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/marks/mark.h"

namespace velmo::battle::activeinf {

void install_effect_now(int32_t kind, unit::unit_t& unit) {
  single_marker_t marker(unit);
  install_effect({kind, 0}, marker, true);
}

}  // namespace velmo::battle::activeinf
