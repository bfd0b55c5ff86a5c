/*
 * Each step polls the system's result; the first one that differs from undecided makes next
 * install a null phase.
 */
#include "battle/phase/open_phase.h"

#include "battle/system/system.h"

namespace velmo::battle::phase {

void open_phase_t::advance(const core::step_input_t&) {
  if (system_->result() != core::undecided) next();
}

void open_phase_t::next() { set_phase(*system_, nullptr); }

void start(system_t& system) { set_phase(system, std::make_shared<open_phase_t>(system)); }

}  // namespace velmo::battle::phase
