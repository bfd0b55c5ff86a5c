/*
 * Keeps two stores of untyped eight-byte values, each created at its first use. The typed
 * functions only convert to and from those bits, and reading an unset name does not add it to the
 * store.
 */
#include "script/variables/variables.h"

#include <bit>

namespace {

// Going through uint32_t keeps the upper half zero instead of extending the sign: -1 is stored as
// 0x00000000FFFFFFFF, and GetVar's narrowing turns it back into -1.
uint64_t IntegerForm(int32_t value) { return static_cast<uint32_t>(value); }

}  // namespace

uint64_t VariableBits(const VariableStore& store, std::string_view name) {
  const auto found = store.find(name);
  return found == store.end() ? 0 : found->second;
}

VariableStore& LocalVariables() {
  static VariableStore store;
  return store;
}

int32_t GetVar(std::string_view name) { return static_cast<int32_t>(VariableBits(LocalVariables(), name)); }
// The bits are reinterpreted, not converted: after SetVarF stores 1.0, which is
// 0x3FF0000000000000, GetVar reads the low half and answers 0.
double GetVarF(std::string_view name) { return std::bit_cast<double>(VariableBits(LocalVariables(), name)); }
void SetVar(std::string_view name, int32_t value) { SetVarRaw(name, IntegerForm(value)); }
void SetVarF(std::string_view name, double value) { SetVarRaw(name, std::bit_cast<uint64_t>(value)); }
void SetVarRaw(std::string_view name, uint64_t bits) { LocalVariables()[std::string(name)] = bits; }
bool HasVar(std::string_view name) { return LocalVariables().contains(name); }

VariableStore& GlobalVariables() {
  static VariableStore store;
  return store;
}

int32_t GetGlobalVar(std::string_view name) { return static_cast<int32_t>(VariableBits(GlobalVariables(), name)); }
void SetGlobalVar(std::string_view name, int32_t value) { GlobalVariables()[std::string(name)] = IntegerForm(value); }
bool HasGlobalVar(std::string_view name) { return GlobalVariables().contains(name); }
