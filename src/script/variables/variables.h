#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The named values that scripts and the program share, for the main thread. A value is eight bytes without a type: an
// integer lies in the low four, a double takes all, and whoever reads the other form gets the bits.
// An unset name reads 0.

using VariableStore = std::map<std::string, uint64_t, std::less<>>;

/// Those of the current game. They are saved and loaded with it.
VariableStore& LocalVariables();

int32_t GetVar(std::string_view name);
double GetVarF(std::string_view name);
void SetVar(std::string_view name, int32_t value);
void SetVarF(std::string_view name, double value);
void SetVarRaw(std::string_view name, uint64_t bits);
bool HasVar(std::string_view name);

/// Those that outlast a game, and every load.
VariableStore& GlobalVariables();

int32_t GetGlobalVar(std::string_view name);
void SetGlobalVar(std::string_view name, int32_t value);
bool HasGlobalVar(std::string_view name);

uint64_t VariableBits(const VariableStore& store, std::string_view name);
