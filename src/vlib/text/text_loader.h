#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "vlib/text/basic_string.h"

/// The base of the readers of small text definition files. It cuts a file into tokens at commas and white space,
/// keeps "quoted text" together and drops // comments. A reader supplies `Parse`.
///
/// Tokens are zero-terminated and stay valid until `Parse` returns. Null stands for the end of the text.
class CTextLoader {
 public:
  virtual ~CTextLoader() = default;

  /// What `Parse` answers; false for a file that is missing or empty.
  virtual bool Load(std::string_view path);

  /// Parses text that is already in memory.
  bool ParseText(std::string_view text);

 protected:
  /// `name` is the reader's, for its messages.
  explicit CTextLoader(std::string name) : name_(std::move(name)) {}

  virtual bool Parse(const char* first_token) = 0;

  virtual void OutputError(std::string_view text);
  virtual std::string_view GetSeparators() const { return ", \t\r\n"; }

  // These look only at how a token begins. All are false for null.
  virtual bool IsComment(const char* token) const;
  virtual bool IsKeyword(const char* token) const;
  virtual bool IsInteger(const char* token) const;
  virtual bool IsNumber(const char* token) const;

  const char* NextToken();

  /// Makes `NextToken` give the current token once more.
  void PushBack() { pushed_back_ = true; }

  /// Reports a printf-style message with the file and the line of the current token.
  template <class... Arguments>
  void Error(std::string_view format, const Arguments&... arguments) {
    ReportError(velmo::basic_string_t::format(format, arguments...));
  }

  const std::string& FilePath() const { return path_; }

 private:
  const char* Tokenize();
  size_t TokenOffset() const;
  int LineNumber() const;
  void ReportError(std::string_view message);

  std::string name_;
  std::string path_ = "*";
  std::string text_;
  std::string tokens_;  ///< A copy of the text, in which a zero follows each token that was given out.
  size_t cursor_ = 0;
  const char* token_ = nullptr;
  bool pushed_back_ = false;
};
