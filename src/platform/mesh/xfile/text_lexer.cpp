/*
 * Cuts text into tokens from the front of a view that shrinks as it is read. next() skips blanks
 * and comments, then chooses by the first character; what is not punctuation, a string or an id is
 * a word, which classify() makes a name or a number. The view does not own the text, which must
 * outlive the lexer.
 */
#include <charconv>

#include "platform/data/byte_reader.h"
#include "platform/mesh/xfile/lexer.h"
#include "platform/text/sjis.h"

namespace mesh::xfile {
namespace {

using Kind = Token::Kind;

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as blanks.
bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool ends_word(char c) { return is_blank(c) || std::string_view("{}[]<>;,\"").find(c) != std::string_view::npos; }

/// A word is a number when all of it reads as one; names may begin with a digit.
Token classify(std::string_view word) {
  Token token{Kind::Name, word};
  if (word.starts_with('+')) word.remove_prefix(1);
  // The first character is checked because from_chars also reads "inf" and "nan", which may be
  // names here.
  if (word.empty() || !(is_digit(word[0]) || word[0] == '-' || word[0] == '.')) return token;

  const char* const stop = std::from_chars(word.begin(), word.end(), token.number).ptr;
  if (stop == word.end()) token.kind = Kind::Number;
  // Exporters print a value that is not a number as "1.#QNAN0" or "-1.#IND00".
  if (stop != word.end() && *stop == '#') token = {Kind::Number};
  return token;
}

class TextLexer final : public Lexer {
 public:
  explicit TextLexer(std::string_view text) : rest_(text) {}

  Token next() override {
    skip_blanks_and_comments();
    if (rest_.empty()) return {};
    switch (rest_.front()) {
      case '{': return punctuation(Kind::OpenBrace);
      case '}': return punctuation(Kind::CloseBrace);
      case '[': return punctuation(Kind::OpenBracket);
      case ']': return punctuation(Kind::CloseBracket);
      case ',':
      case ';': return punctuation(Kind::Separator);
      case '"': return {Kind::String, take_enclosed('"')};
      case '<': return {.kind = Kind::Id, .id = Guid::parse(take_enclosed('>'))};
      default: return classify(take_word());
    }
  }

 private:
  std::string_view take(size_t size) {
    const std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  void skip_blanks_and_comments() {
    while (!rest_.empty()) {
      if (is_blank(rest_.front())) {
        take(1);
      } else if (rest_.starts_with('#') || rest_.starts_with("//")) {
        // At the last line find() gives npos, and take() then stops at the end of the text.
        take(rest_.find('\n'));
      } else {
        return;
      }
    }
  }

  Token punctuation(Kind kind) {
    take(1);
    return {kind};
  }

  std::string_view take_enclosed(char closer) {
    // The search starts behind the opening character. For "ab" in quotes the end is 3: four
    // characters are taken, and the two from index 1 are answered.
    const size_t end = rest_.find(closer, 1);
    if (end == std::string_view::npos) throw platform::MalformedData("a string or an id is not closed");
    return take(end + 1).substr(1, end - 1);
  }

  std::string_view take_word() {
    // Steps by whole characters, since the second byte of a Shift-JIS character can equal a
    // bracket or a brace.
    size_t size = 0;
    while (size < rest_.size() && !ends_word(rest_[size])) size += sjis::first_character(rest_.substr(size)).size();
    // A stray '>' ends a word but starts no token. Without this the lexer would answer empty names
    // forever without moving on.
    if (size == 0) throw platform::MalformedData("unexpected character");
    return take(size);
  }

  std::string_view rest_;
};

}  // namespace

std::unique_ptr<Lexer> make_text_lexer(std::string_view text) { return std::make_unique<TextLexer>(text); }

}  // namespace mesh::xfile
