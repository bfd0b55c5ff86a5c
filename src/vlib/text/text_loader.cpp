/*
 * Runs a reader's `Parse` over two copies of one text. `text_` stays whole for searching and for
 * counting lines, while `tokens_` takes the zeros that end the tokens. Offsets are the same in
 * both, so a token's pointer also tells its place in `text_`. `NextToken` moves the cursor through
 * `Tokenize` and skips comments; once `Parse` returns, the token buffer is dropped.
 */
#include "vlib/text/text_loader.h"

#include <algorithm>

#include "base/files/file_access.h"
#include "base/log/log.h"
#include "platform/text/sjis.h"

namespace {

constexpr size_t max_message_length = 4095;
constexpr size_t max_error_length = 8191;

bool BeginsWithOneOf(const char* token, std::string_view characters) {
  return token && characters.find(*token) != characters.npos;
}

}  // namespace

bool CTextLoader::Load(std::string_view path) {
  const auto file = LoadFile(path);
  if (!file || file->empty()) return false;
  path_ = path;
  return ParseText(platform::as_text(*file));
}

bool CTextLoader::ParseText(std::string_view text) {
  tokens_ = text_ = sjis::from_field(text);
  cursor_ = 0;
  pushed_back_ = false;
  const bool parsed = Parse(NextToken());
  token_ = nullptr;
  tokens_ = std::string();
  cursor_ = text_.size();
  return parsed;
}

void CTextLoader::OutputError(std::string_view text) { LogPrintf("%s", text); }

bool CTextLoader::IsComment(const char* token) const { return token && std::string_view(token).starts_with("//"); }

bool CTextLoader::IsKeyword(const char* token) const { return BeginsWithOneOf(token, "@"); }

bool CTextLoader::IsInteger(const char* token) const { return BeginsWithOneOf(token, "0123456789+-"); }

bool CTextLoader::IsNumber(const char* token) const { return IsInteger(token) || BeginsWithOneOf(token, "."); }

const char* CTextLoader::NextToken() {
  // The cursor already stands behind a token that was pushed back, so it is not moved.
  if (std::exchange(pushed_back_, false)) return token_;
  while ((token_ = Tokenize()) && IsComment(token_)) cursor_ = text_.find_first_of("\r\n", TokenOffset());
  return token_;
}

const char* CTextLoader::Tokenize() {
  const std::string_view separators = GetSeparators();
  // After a comment that ends the text without a line break, `cursor_` is `npos`; the search then
  // finds nothing and the text is over.
  size_t begin = text_.find_first_not_of(separators, cursor_);
  if (begin == text_.npos) return nullptr;
  const bool quoted = text_[begin] == '"';
  if (quoted) ++begin;

  // A quote that is not closed runs to the end of the text. `end` may then equal the size, where a
  // `std::string` allows a zero to be written.
  const size_t end = std::min(sjis::find_first_of(text_, quoted ? "\"" : separators, begin), text_.size());
  tokens_[end] = '\0';
  cursor_ = end + 1;
  return &tokens_[begin];
}

// With no current token, messages point to the end of the text.
size_t CTextLoader::TokenOffset() const { return token_ ? token_ - tokens_.data() : text_.size(); }

int CTextLoader::LineNumber() const {
  int line = 1;
  // CR LF counts once, at its LF, and a lone CR counts as a line too. Reading one past the last
  // character gives the string's closing zero.
  for (size_t i = 0; i < TokenOffset(); ++i) line += text_[i] == '\n' || (text_[i] == '\r' && text_[i + 1] != '\n');
  return line;
}

void CTextLoader::ReportError(std::string_view message) {
  std::string error = fmt::sprintf("%s: error: file(%s): line(%d): ", name_, path_, LineNumber());
  error += sjis::truncate(message, max_message_length);
  OutputError(sjis::truncate(error, max_error_length));
}
