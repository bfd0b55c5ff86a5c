/*
 * Gives Lua scripts bitwise arithmetic: arguments arrive as doubles, are cut down to 32-bit words,
 * and the result goes back as a double or, for `Test`, a boolean. `CheckNumbers` runs before a
 * function's first result is computed, and `WordAt` then reads the words. `Fold` and `Move` turn a
 * plain operation on words into a function that Lua can call. `OpenBit32` binds the name that
 * `OwnName` needs to each closure.
 */
#include "script/host/bit32.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <lua.hpp>

#include "platform/math/convert.h"

namespace {

constexpr int word_bits = 32;
constexpr uint32_t all_bits = UINT32_MAX;

/// Each function carries its name, for its error messages.
const char* OwnName(lua_State* state) { return lua_tostring(state, lua_upvalueindex(1)); }

// Does not return when the arguments are wrong, because `luaL_error` jumps out, so callers use
// them without a further test. A string that reads as a number passes too.
void CheckNumbers(lua_State* state, int fewest, int most) {
  const int count = lua_gettop(state);
  bool valid = count >= fewest && count <= most;
  for (int index = 1; index <= count; ++index) valid = valid && lua_isnumber(state, index);
  if (!valid) luaL_error(state, "bit32.%s: invalid arguments.", OwnName(state));
}

/// The low word of the number as a 64-bit integer, which is unsigned where a signed one cannot hold it.
uint32_t WordAt(lua_State* state, int index) {
  // 2^63 is a multiple of 2^32, so taking it away leaves the low word as it was: 2^63 + 4096
  // becomes 4096.
  constexpr double top_bit = 0x1p63;
  const double value = lua_tonumber(state, index);
  return math::truncate_unsigned(value >= top_bit ? value - top_bit : value);
}

int Answer(lua_State* state, double result) {
  lua_pushnumber(state, result);
  return 1;
}

// Bit 31 becomes the sign, so `bnot(0)` gives -1 and not 4294967295.
int AnswerSigned(lua_State* state, uint32_t result) { return Answer(state, static_cast<int32_t>(result)); }

int Not(lua_State* state) {
  CheckNumbers(state, 1, 1);
  return AnswerSigned(state, ~WordAt(state, 1));
}

template <class Operation>
uint32_t Folded(lua_State* state) {
  CheckNumbers(state, 1, INT_MAX);
  uint32_t result = WordAt(state, 1);
  for (int index = 2; index <= lua_gettop(state); ++index) result = Operation()(result, WordAt(state, index));
  return result;
}

template <class Operation>
int Fold(lua_State* state) {
  return Answer(state, Folded<Operation>(state));
}

int Test(lua_State* state) {
  lua_pushboolean(state, Folded<std::bit_and<>>(state) != 0);
  return 1;
}

// The remainder lies between -31 and 31, so the cast loses nothing. `std::rotl` turns the other
// way for a negative count: -33 becomes -1, one bit to the right.
uint32_t RotateLeft(uint32_t word, int64_t count) { return std::rotl(word, static_cast<int>(count % word_bits)); }
uint32_t RotateRight(uint32_t word, int64_t count) { return RotateLeft(word, -count); }

uint32_t ShiftLeft(uint32_t word, int64_t count) {
  // C++ leaves a shift by the word's width or more undefined, so these counts are answered here.
  if (count <= -word_bits || count >= word_bits) return 0;
  return count < 0 ? word >> -count : word << count;
}

uint32_t ShiftRight(uint32_t word, int64_t count) { return ShiftLeft(word, -count); }

uint32_t ShiftRightSigned(uint32_t word, int64_t count) {
  // The inverted word has a clear top bit, so zeros move in, and inverting again makes ones of
  // them. 0x80000000 by 4: 0x7FFFFFFF, 0x07FFFFFF, 0xF8000000.
  const bool fills_with_ones = count > 0 && static_cast<int32_t>(word) < 0;
  return fills_with_ones ? ~ShiftRight(~word, count) : ShiftRight(word, count);
}

template <uint32_t Operation(uint32_t, int64_t)>
int Move(lua_State* state) {
  CheckNumbers(state, 2, 2);
  return Answer(state, Operation(WordAt(state, 1), math::truncate(lua_tonumber(state, 2))));
}

struct BitField {
  uint32_t first;
  uint32_t mask;  ///< Where the field lies in the word.
};

/// The first bit is the argument at `index`. The width may follow, and nothing else.
BitField CheckField(lua_State* state, int index) {
  CheckNumbers(state, index, index + 1);
  const uint32_t first = WordAt(state, index);
  const uint32_t width = lua_gettop(state) > index ? WordAt(state, index + 1) : 1;
  if (first >= word_bits) luaL_error(state, "bit32.%s: out of range. field >= 32", OwnName(state));
  // A field from bit 28 may be 4 wide, as 28 + 4 - 1 is 31, but not 5.
  if (first + width - 1 >= word_bits)
    luaL_error(state, "bit32.%s: out of range. (field + width) >= 32", OwnName(state));
  // For first 4 and width 8, ~0xFFFFFF00 is 0xFF, which moves up to 0xFF0. A width of 32 depends
  // on `ShiftLeft` giving 0, which inverts to a full mask.
  return {first, ~ShiftLeft(all_bits, width) << first};
}

int Extract(lua_State* state) {
  const BitField field = CheckField(state, 2);
  return AnswerSigned(state, (WordAt(state, 1) & field.mask) >> field.first);
}

int Replace(lua_State* state) {
  const BitField field = CheckField(state, 3);
  // The shift binds tighter than `&`, so the new value is moved first and then cut to the field:
  // 0x1F in a field of 4 bits at bit 4 becomes 0xF0.
  return AnswerSigned(state, (WordAt(state, 1) & ~field.mask) | (WordAt(state, 2) << field.first & field.mask));
}

constexpr luaL_Reg functions[] = {
    {"bnot", Not},
    {"band", Fold<std::bit_and<>>},
    {"bor", Fold<std::bit_or<>>},
    {"bxor", Fold<std::bit_xor<>>},
    {"btest", Test},
    {"lrotate", Move<RotateLeft>},
    {"rrotate", Move<RotateRight>},
    {"lshift", Move<ShiftLeft>},
    {"rshift", Move<ShiftRight>},
    {"arshift", Move<ShiftRightSigned>},
    {"extract", Extract},
    {"replace", Replace},
};

}  // namespace

void OpenBit32(lua_State* state) {
  lua_newtable(state);
  for (const auto& [name, function] : functions) {
    lua_pushstring(state, name);
    // Takes the name off the stack as upvalue 1, where `OwnName` looks for it.
    lua_pushcclosure(state, function, 1);
    lua_setfield(state, -2, name);
  }
  lua_setglobal(state, "bit32");
}
