/*
 * Evaluates a preshader's arithmetic on the CPU. Building the `Machine` copies parameter words
 * into input registers as numbers; `run` then steps through the instructions in order, each taking
 * values from literals, inputs, temporaries or earlier outputs. Every bank is a flat array with
 * four values to a register. Work is done in double and narrowed to float only when stored in the
 * caller's output vector.
 */
#include "platform/gfx/effect/preshader_run.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace gfx::effect {
namespace {

using Op = Preshader::Op;
using Space = Preshader::Space;

// Works on one element. The scalar forms share their arithmetic with the plain ones because `step`
// has already picked the operands; dot products never get here.
double apply(Op op, double a, double b, double c) {
  switch (op) {
    case Op::Mov: return a;
    case Op::Neg: return -a;
    case Op::Rcp: return 1 / a;
    case Op::Frc: return a - std::floor(a);
    case Op::Exp: return std::exp2(a);
    case Op::Log: return std::log2(a);
    case Op::Rsq: return 1 / std::sqrt(a);
    case Op::Sin: return std::sin(a);
    case Op::Cos: return std::cos(a);
    case Op::Asin: return std::asin(a);
    case Op::Acos: return std::acos(a);
    case Op::Atan: return std::atan(a);
    case Op::Min:
    case Op::MinScalar: return std::min(a, b);
    case Op::Max:
    case Op::MaxScalar: return std::max(a, b);
    case Op::Lt:
    case Op::LtScalar: return a < b ? 1 : 0;
    case Op::Ge:
    case Op::GeScalar: return a >= b ? 1 : 0;
    case Op::Add:
    case Op::AddScalar: return a + b;
    case Op::Mul:
    case Op::MulScalar: return a * b;
    case Op::Atan2:
    case Op::Atan2Scalar: return std::atan2(a, b);
    case Op::Div:
    case Op::DivScalar: return a / b;
    // A NaN in `a` picks `c` here but `b` in `Movc`, since NaN >= 0 is false and NaN != 0 is true.
    case Op::Cmp: return a >= 0 ? b : c;
    case Op::Movc: return a != 0 ? b : c;
    default: return 0;
  }
}

// Rests on the order of the enumerators: whatever is declared from `MinScalar` on has its first
// operand repeated across the elements.
bool is_scalar_form(Op op) { return op >= Op::MinScalar; }

class Machine {
 public:
  Machine(const Preshader& program, const Description& effect, ParameterWords words, std::vector<float>& outputs)
      : program_(program), outputs_(outputs), temps_(program.temp_registers * 4) {
    for (const Preshader::Input& input : program.inputs) load(input, effect, words);
  }

  void run() {
    for (const Preshader::Instruction& instruction : program_.code) step(instruction);
  }

 private:
  void load(const Preshader::Input& input, const Description& effect, ParameterWords words) {
    const WordRange& range = input.source;
    if (range.parameter < 0 || static_cast<size_t>(range.parameter) >= words.size()) return;
    const Parameter& parameter = effect.parameters[range.parameter];
    const std::vector<uint32_t>& source = words[range.parameter];
    for (uint32_t v = 0; v < range.vectors; ++v) {
      for (uint32_t c = 0; c < range.width; ++c) {
        // With offset 0, vector stride 4 and value stride 1, v = 1 and c = 2 take word 6; with the
        // strides swapped they take word 9, which reads a matrix transposed.
        const size_t word = range.offset + v * range.vector_stride + c * range.value_stride;
        write(inputs_, (input.input_register + v) * 4 + c,
              word < source.size() ? float_of(parameter.type_of_word(word), source[word]) : 0);
      }
    }
  }

  static void write(std::vector<double>& values, size_t index, double value) {
    if (index >= values.size()) values.resize(index + 1);
    values[index] = value;
  }

  double read(const Preshader::Operand& operand, uint32_t offset) const {
    const size_t index = operand.index + offset;
    // A register that was never loaded or written reads as 0.
    const auto at = [index](const auto& values) -> double { return index < values.size() ? values[index] : 0.0; };
    switch (operand.space) {
      case Space::Literal: return at(program_.literals);
      case Space::Input: return at(inputs_);
      case Space::Temp: return at(temps_);
      case Space::Output: return at(outputs_);
    }
    return 0;
  }

  void store(const Preshader::Operand& operand, uint32_t offset, double value) {
    const size_t index = operand.index + offset;
    if (operand.space == Space::Temp) {
      write(temps_, index, value);
    } else if (operand.space == Space::Output) {
      // The vector is not cleared first, so values that the program does not write keep what the
      // caller had there.
      if (index >= outputs_.size()) outputs_.resize(index + 1);
      outputs_[index] = static_cast<float>(value);
    }
  }

  void step(const Preshader::Instruction& instruction) {
    const auto& in = instruction.inputs;
    if (instruction.op == Op::Dot || instruction.op == Op::DotScalar) {
      double sum = 0;
      for (uint32_t i = 0; i < instruction.elements && in.size() >= 2; ++i) {
        // `DotScalar` repeats the first value of its first operand: 2 with (1, 3) gives 2 + 6 = 8.
        sum += read(in[0], instruction.op == Op::DotScalar ? 0 : i) * read(in[1], i);
      }
      store(instruction.output, 0, sum);
      return;
    }
    // All inputs are read before any output is written, so that an instruction may work in place.
    std::array<double, 4> results{};
    for (uint32_t i = 0; i < instruction.elements; ++i) {
      const auto input = [&](size_t k) {
        if (k >= in.size()) return 0.0;
        // `MinScalar` of 2 and (1, 5) gives (1, 2): only operand 0 stays at its first value.
        return read(in[k], k == 0 && is_scalar_form(instruction.op) ? 0 : i);
      };
      results[i] = apply(instruction.op, input(0), input(1), input(2));
    }
    for (uint32_t i = 0; i < instruction.elements; ++i) store(instruction.output, i, results[i]);
  }

  const Preshader& program_;
  std::vector<float>& outputs_;
  std::vector<double> inputs_;
  std::vector<double> temps_;
};

}  // namespace

float float_of(ParameterType type, uint32_t word) {
  switch (type) {
    case ParameterType::Float: return std::bit_cast<float>(word);
    case ParameterType::Bool: return word != 0 ? 1.0f : 0.0f;
    // Goes through the signed type so that 0xFFFFFFFF becomes -1.
    default: return static_cast<float>(static_cast<int32_t>(word));
  }
}

uint32_t word_of(ParameterType type, double value) {
  if (type == ParameterType::Float) return std::bit_cast<uint32_t>(static_cast<float>(value));
  if (type == ParameterType::Bool) return value != 0 ? 1 : 0;
  // Must come before the clamp, which lets NaN through to a cast that is undefined for it.
  if (std::isnan(value)) return 0;
  return static_cast<uint32_t>(static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0)));
}

void run_preshader(const Preshader& program, const Description& effect, ParameterWords words,
                   std::vector<float>& outputs) {
  Machine(program, effect, words, outputs).run();
}

}  // namespace gfx::effect
