#pragma once

#include <span>
#include <vector>

#include "platform/gfx/effect/description.h"

namespace gfx::effect {

/// The words of every top-level parameter, as the runtime holds them.
using ParameterWords = std::span<const std::vector<uint32_t>>;

/// A word of a value of that type as a float.
float float_of(ParameterType type, uint32_t word);

/// A number as a word of that type. An integer takes it towards zero, as HLSL converts a float to an integer, and
/// the nearest end of its range for a number beyond it; 0 for no number.
uint32_t word_of(ParameterType type, double value);

/// Runs the program on the parameters and writes its outputs, four values a register, into `outputs`, which grows as
/// far as they reach.
void run_preshader(const Preshader& program, const Description& effect, ParameterWords words,
                   std::vector<float>& outputs);

}  // namespace gfx::effect
