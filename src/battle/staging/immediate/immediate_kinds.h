#pragma once

#include <array>
#include <cstdint>

#include "battle/staging/immediate/immediate_effect.h"
#include "battle/staging/immediate/singly_table.h"
#include "platform/math/vector.h"

namespace velmo::battle {

/// Makes one kind's effects at a point, with the kind's "btSingly" record and the reference's argument. No kind looks
/// at the unit.
using immediate_effect_t = void (*)(math::Vector3 position, unit::unit_t* unit, const singly_rec_t& rec, int32_t arg);

/// By kind; entry 0 is empty.
using immediate_effects_t = std::array<immediate_effect_t, immediate_kind_count + 1>;

const immediate_effects_t& immediate_effects();

}  // namespace velmo::battle
