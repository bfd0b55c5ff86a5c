#pragma once

#include <memory>
#include <string_view>

#include "platform/data/bytes.h"
#include "platform/mesh/xfile/guid.h"

namespace mesh::xfile {

struct Token {
  enum class Kind { End, Name, String, Number, Id, OpenBrace, CloseBrace, OpenBracket, CloseBracket, Separator };

  Kind kind = Kind::End;
  std::string_view text{};  ///< Of a name or a string. It points into the lexer's input.
  double number = 0;        ///< Holds every 32-bit integer and float exactly.
  Guid id{};
};

/// Cuts the body of a .x file into tokens, so that the text and the binary form share one grammar. Keywords are names.
/// What is no token throws `MalformedData`.
class Lexer {
 public:
  virtual ~Lexer() = default;
  virtual Token next() = 0;
};

std::unique_ptr<Lexer> make_text_lexer(std::string_view text);
std::unique_ptr<Lexer> make_binary_lexer(platform::ByteView bytes, bool wide_floats);

}  // namespace mesh::xfile
