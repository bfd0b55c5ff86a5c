/*
 * Checks the tokens of a field text and converts them to values. The Require and Optional readers
 * pass through RequireValue and OptionalValue, which settle presence and kind before ReadInteger
 * or ReadNumber converts. Each failure goes through Fail, which writes the message and then
 * throws, so callers need not test for errors.
 */
#include "field/format/field_text_loader.h"

#include <cstdlib>
#include <limits>

#include "field/format/keywords.h"

void CFieldTextLoader::Fail(std::string_view message, const char* token) {
  Error(message, token ? token : "null");
  throw Failure{};
}

bool CFieldTextLoader::IsOfKind(const char* token, Kind kind) const {
  return kind == Kind::Integer ? IsInteger(token) : IsNumber(token);
}

const char* CFieldTextLoader::RequireValue(Kind kind, std::string_view message) {
  const char* token = Next();
  // The check must also turn down the null token at the end of the text, or the conversion would
  // receive it.
  if (!IsOfKind(token, kind)) Fail(message);
  return token;
}

const char* CFieldTextLoader::OptionalValue(Kind kind, std::string_view message) {
  const char* token = Next();
  if (!token) return nullptr;
  // Tested before the kind, or the keyword after an omitted value would be reported as a bad
  // value. Once put back, it is what the following Next returns.
  if (IsKeyword(token)) {
    PushBack();
    return nullptr;
  }
  if (!IsOfKind(token, kind)) Fail(message);
  return token;
}

int32_t CFieldTextLoader::RequireInteger(std::string_view message) {
  return ReadInteger(RequireValue(Kind::Integer, message));
}

float CFieldTextLoader::RequireNumber(std::string_view message) {
  return ReadNumber(RequireValue(Kind::Number, message));
}

std::string CFieldTextLoader::RequireName(std::string_view message) {
  const char* token = Next();
  if (!token || IsKeyword(token)) Fail(message);
  return token;
}

std::optional<int32_t> CFieldTextLoader::OptionalInteger(std::string_view message) {
  const char* token = OptionalValue(Kind::Integer, message);
  return token ? std::optional(ReadInteger(token)) : std::nullopt;
}

std::optional<float> CFieldTextLoader::OptionalNumber(std::string_view message) {
  const char* token = OptionalValue(Kind::Number, message);
  return token ? std::optional(ReadNumber(token)) : std::nullopt;
}

int CFieldTextLoader::RequireWord(std::string_view message) {
  const char* token = Next();
  if (!token) Fail(message);
  // An unknown word is no error yet; RequireChoice fails when no choice matches its index.
  return FindExtendKeyword(token);
}

int32_t CFieldTextLoader::RequireChoice(std::string_view message, std::span<const WordChoice> choices) {
  const int word = RequireWord(message);
  for (const WordChoice& choice : choices) {
    if (choice.word == word) return choice.value;
  }
  Fail(message);
}

int32_t ReadInteger(const char* token) {
  // Out of range, the C library's own conversion gives its limits.
  const long value = std::strtol(token, nullptr, 10);
  // Clamps where long is wider than 32 bits: 3000000000 gives 2147483647 on every platform.
  constexpr long lowest = std::numeric_limits<int32_t>::min();
  constexpr long highest = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value < lowest ? lowest : value > highest ? highest : value);
}

float ReadNumber(const char* token) { return static_cast<float>(std::strtod(token, nullptr)); }
