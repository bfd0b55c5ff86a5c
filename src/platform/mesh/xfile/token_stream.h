#pragma once

#include <optional>

#include "platform/data/byte_reader.h"
#include "platform/mesh/xfile/lexer.h"

namespace mesh::xfile {

/// A lexer's tokens with one to look ahead. Separators are left out: exporters disagree on where they belong, and the
/// templates say all that they would.
class TokenStream {
 public:
  explicit TokenStream(Lexer& lexer) : lexer_(lexer) { take(); }

  bool at(Token::Kind kind) const { return next_.kind == kind; }

  /// Whether a separator was left out in front of the next token.
  bool after_separator() const { return after_separator_; }

  Token take() {
    const Token taken = next_;
    next_ = lexer_.next();
    after_separator_ = at(Token::Kind::Separator);
    while (at(Token::Kind::Separator)) next_ = lexer_.next();
    return taken;
  }

  std::optional<Token> accept(Token::Kind kind) { return at(kind) ? std::optional(take()) : std::nullopt; }

  Token expect(Token::Kind kind) {
    if (!at(kind)) throw platform::MalformedData("unexpected token");
    return take();
  }

 private:
  Lexer& lexer_;
  Token next_;
  bool after_separator_ = false;
};

}  // namespace mesh::xfile
