#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "vlib/text/text_loader.h"

/// A value word of the keyword table and what it stands for.
struct WordChoice {
  int word;
  int32_t value;
};

/// What the two field text formats share: keywords that begin with "@", each followed by its values, and an error
/// message for each keyword. The readers report the first error and stop there.
class CFieldTextLoader : public CTextLoader {
 protected:
  using CTextLoader::CTextLoader;

  /// Thrown once the error line is written; `Parse` catches it and fails.
  struct Failure {};

  /// Reports the message with the token, or "null" at the end of the text, and stops the parse.
  [[noreturn]] void Fail(std::string_view message, const char* token);
  /// The same for the token read last.
  [[noreturn]] void Fail(std::string_view message) { Fail(message, token_); }

  // A required value fails with the message when it is missing or of another kind; an optional one is none at the end
  // of the text or before a keyword, which is read next, and fails as a required one when it is of another kind.
  int32_t RequireInteger(std::string_view message);
  float RequireNumber(std::string_view message);
  /// Any token but a keyword.
  std::string RequireName(std::string_view message);
  std::optional<int32_t> OptionalInteger(std::string_view message);
  std::optional<float> OptionalNumber(std::string_view message);
  /// The index of the next token in the keyword table; fails when there is none.
  int RequireWord(std::string_view message);

  /// The value of the next token, which must be one of the words.
  int32_t RequireChoice(std::string_view message, std::span<const WordChoice> choices);

  /// Reads the next token and remembers it for `Fail`.
  const char* Next() { return token_ = NextToken(); }

 private:
  enum class Kind { Integer, Number };

  const char* RequireValue(Kind kind, std::string_view message);
  const char* OptionalValue(Kind kind, std::string_view message);
  bool IsOfKind(const char* token, Kind kind) const;

  const char* token_ = nullptr;
};

/// As the C library reads a number: the longest valid beginning.
int32_t ReadInteger(const char* token);
float ReadNumber(const char* token);
