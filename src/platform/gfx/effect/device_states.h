#pragma once

#include <span>

#include "platform/gfx/effect/description.h"
#include "platform/gfx/state.h"

/// The device's states that effects assign, by Direct3D's numbers.
namespace gfx::effect {

/// Sets what the assignment names to the value, given as words that hold it as the assignment's type does: integers
/// for most, floats where Direct3D takes a float. Returns false for what the device's state does not hold, which
/// it passes over.
bool assign_state(const StateAssignment& assignment, std::span<const uint32_t> words, bool floats, State& state);

/// Sets what the assignment names back to its value in `saved`.
void restore_state(const StateAssignment& assignment, const State& saved, State& state);

}  // namespace gfx::effect
