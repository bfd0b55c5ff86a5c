#include "battle/unit/logical.h"
#include "battle/unit/units.h"

namespace velmo::battle::unit {

std::shared_ptr<sound::buffer_t> units_t::speak_group(int32_t, int32_t, int32_t) { return nullptr; }

bool unit_t::gain_anger(float, int32_t) { return false; }
void unit_t::set_anger(float) {}
void unit_t::update_anger_condition(battle_id_t, const logical_t&) {}
std::shared_ptr<sound::buffer_t> unit_t::play_voice(int32_t) { return nullptr; }
void unit_t::request_voice(std::vector<sound::voice_candidate_t>&, int32_t) {}

double logical_t::anger() const { return anger_gauge / 100; }
bool logical_t::can_voice(int32_t) { return false; }

}  // namespace velmo::battle::unit
