/*
 * Sets up a unit's motion queue on the system and its life; the unit is kept as a plain pointer.
 */
#include "battle/staging/motion/container.h"

#include "battle/system/system.h"

namespace velmo::battle::motion {

container_t::container_t(std::weak_ptr<container_t> self, system_t& system, unit::unit_t* unit)
    : host_t(std::move(self), &system, system.life), core(&system), unit(unit) {}

}  // namespace velmo::battle::motion
