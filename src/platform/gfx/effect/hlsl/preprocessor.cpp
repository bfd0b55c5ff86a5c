/*
 * Runs the C-style preprocessor over the source of an effect: it removes comments, expands macros,
 * chooses the branches of conditionals and refuses includes. The source is split into logical
 * lines; text lines are gathered and expanded together, while a directive first flushes the text
 * before it. Removed lines leave their line breaks behind, so that the output's lines keep the
 * source's numbers, and `LineNumbers` maps those to what `#line` declared. Conditions are computed
 * by `Expression`, which reports its faults through the `Preprocessor` that owns the macros.
 */
#include "platform/gfx/effect/hlsl/preprocessor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace gfx::effect::hlsl {
namespace {

// Macros that expand into themselves over and over, or into ever more text, stop here rather than fill the memory.
constexpr int max_expansion_depth = 200;
// Counted over the whole run, and again for each level of expansion that a token passes through.
constexpr size_t max_expanded_tokens = 4'000'000;
// The expression is read by recursion, so this keeps long runs of `(` or `-` from using up the
// stack.
constexpr int max_expression_depth = 200;

// Spaces and line breaks are tokens too, since the text has to come out again with its words apart
// and its lines in place.
enum class Kind { Word, Number, Text, Punctuation, Space, Newline };

struct Token {
  Kind kind;
  std::string text;
  int line = 0;  ///< In the source, for the tokens of text lines.

  bool is(std::string_view punctuation) const { return kind == Kind::Punctuation && text == punctuation; }
};

using Tokens = std::vector<Token>;

/// One line as the preprocessor sees it: continued lines joined, comments gone.
struct LogicalLine {
  int number;      ///< Of its first line in the source.
  int breaks = 1;  ///< Line breaks of the source that it spans.
  std::string text;
};

bool starts_word(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool in_word(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

/// Skips a quoted text from its opening quote; a line break ends one that is not closed.
size_t skip_quoted(std::string_view text, size_t at) {
  const char quote = text[at++];
  while (at < text.size() && text[at] != quote && text[at] != '\n') at += text[at] == '\\' ? 2 : 1;
  return std::min(at + 1, text.size());
}

std::vector<LogicalLine> logical_lines(std::string_view source) {
  std::vector<LogicalLine> lines;
  LogicalLine line{1};
  int number = 1;
  size_t at = 0;
  auto end_line = [&] {
    lines.push_back(std::move(line));
    line = LogicalLine{++number};
  };
  while (at < source.size()) {
    const char c = source[at];
    if (c == '\\' && source.substr(at + 1, 1) == "\n") {
      at += 2, ++line.breaks, ++number;
    } else if (c == '\\' && source.substr(at + 1, 2) == "\r\n") {
      at += 3, ++line.breaks, ++number;
    } else if (c == '\n') {
      ++at;
      end_line();
    } else if (source.substr(at, 2) == "//") {
      // Stops before the line break, which then ends the logical line as usual.
      at = std::min(source.find('\n', at), source.size());
    } else if (source.substr(at, 2) == "/*") {
      const size_t close = source.find("*/", at + 2);
      const size_t stop = close == std::string_view::npos ? source.size() : close + 2;
      // A comment over several lines joins them into one logical line, so its breaks are counted
      // here.
      for (size_t i = at; i < stop; ++i) {
        if (source[i] == '\n') ++line.breaks, ++number;
      }
      line.text += ' ';
      at = stop;
    } else if (c == '"' || c == '\'') {
      const size_t stop = skip_quoted(source, at);
      line.text += source.substr(at, stop - at);
      at = stop;
    } else {
      line.text += c == '\r' ? ' ' : c;
      ++at;
    }
  }
  // The rest after the last break is always a line, even when empty: `a\n` gives two. This is why
  // `run` takes one break off its output.
  lines.push_back(std::move(line));
  return lines;
}

Tokens tokenize(std::string_view text) {
  Tokens tokens;
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    size_t stop = at + 1;
    Kind kind = Kind::Punctuation;
    if (c == '\n') {
      kind = Kind::Newline;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      while (stop < text.size() && text[stop] != '\n' && std::isspace(static_cast<unsigned char>(text[stop]))) ++stop;
      kind = Kind::Space;
    } else if (starts_word(c)) {
      while (stop < text.size() && in_word(text[stop])) ++stop;
      kind = Kind::Word;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1])))) {
      // A preprocessing number: digits, letters, points and signed exponents.
      while (stop < text.size() &&
             (in_word(text[stop]) || text[stop] == '.' ||
              ((text[stop] == '+' || text[stop] == '-') && (text[stop - 1] == 'e' || text[stop - 1] == 'E'))))
        ++stop;
      kind = Kind::Number;
    } else if (c == '"' || c == '\'') {
      stop = skip_quoted(text, at);
      kind = Kind::Text;
    } else if (text.substr(at, 2) == "##") {
      stop = at + 2;
    } else {
      // Two-character operators matter only to #if; the rest pass through one character at a time.
      for (std::string_view pair : {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>"}) {
        if (text.substr(at, 2) == pair) stop = at + 2;
      }
    }
    tokens.push_back({kind, std::string(text.substr(at, stop - at))});
    at = stop;
  }
  return tokens;
}

// `function_like` is kept apart from the parameters because `F()` has none and still needs its
// parentheses.
struct Macro {
  bool function_like = false;
  std::vector<std::string> parameters;
  Tokens body;
};

/// Skips spaces from a position; gives the size of the list when only spaces remain.
size_t skip_spaces(std::span<const Token> tokens, size_t at, bool newlines_too = false) {
  while (at < tokens.size() && (tokens[at].kind == Kind::Space || (newlines_too && tokens[at].kind == Kind::Newline)))
    ++at;
  return at;
}

// A spelling on one line, for messages and quoted arguments; `spelling_with_breaks` is the one
// that keeps the lines.
std::string spelling(std::span<const Token> tokens) {
  std::string text;
  for (const Token& token : tokens) text += token.kind == Kind::Space || token.kind == Kind::Newline ? " " : token.text;
  return text;
}

// Makes the text for `#`: outer spaces are dropped, and quotes and backslashes are escaped, so
// that the argument `"a"` becomes `"\"a\""`.
std::string quoted(std::span<const Token> tokens) {
  const size_t first = skip_spaces(tokens, 0, true);
  size_t last = tokens.size();
  while (last > first && (tokens[last - 1].kind == Kind::Space || tokens[last - 1].kind == Kind::Newline)) --last;
  std::string text = "\"";
  for (char c : spelling(tokens.subspan(first, last - first))) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text + '"';
}

class Expression;

// Holds the state of one run: the macros, the open conditionals, the text waiting for expansion
// and the output so far. Text waits because a macro call may stretch over several lines.
class Preprocessor {
 public:
  explicit Preprocessor(LineNumbers* lines) : lines_(lines) {}

  std::string run(std::string_view source) {
    for (const LogicalLine& line : logical_lines(source)) {
      line_ = line.number;
      breaks_ = line.breaks;
      const Tokens tokens = tokenize(line.text);
      const size_t first = skip_spaces(tokens, 0);
      if (first < tokens.size() && tokens[first].is("#")) {
        // The text above a directive must be expanded with the macros as they stood there, before
        // a `#define` or `#undef` changes them.
        flush_text();
        directive(std::span(tokens).subspan(first + 1));
        output_.append(line.breaks, '\n');
      } else if (active()) {
        for (const Token& token : tokens) pending_.push_back({token.kind, token.text, line.number});
        for (int i = 0; i < line.breaks; ++i) pending_.push_back({Kind::Newline, "\n", line.number});
      } else {
        output_.append(line.breaks, '\n');
      }
    }
    flush_text();
    // Names the innermost conditional that is still open.
    if (!conditions_.empty()) throw SourceError(conditions_.back().line, "#if without #endif");
    // The source's last line has no line break of its own.
    if (!output_.empty()) output_.pop_back();
    return std::move(output_);
  }

  /// Expands the macros of a list of tokens; the names in `disabled` are being expanded already.
  Tokens expand(std::span<const Token> tokens, std::vector<std::string>& disabled) {
    if (static_cast<int>(disabled.size()) > max_expansion_depth) fail("macros nest too deep");
    Tokens out;
    for (size_t at = 0; at < tokens.size(); ++at) {
      const Token& token = tokens[at];
      if (token.line) line_ = token.line;
      const auto macro = token.kind == Kind::Word ? macros_.find(token.text) : macros_.end();
      if (macro == macros_.end() || std::find(disabled.begin(), disabled.end(), token.text) != disabled.end()) {
        emit(out, token);
        continue;
      }
      if (!macro->second.function_like) {
        replace(out, token.text, macro->second.body, disabled);
        continue;
      }
      // The parenthesis may stand on a later line; without one, the name of a function-like macro
      // is ordinary text.
      const size_t open = skip_spaces(tokens, at + 1, true);
      if (open >= tokens.size() || !tokens[open].is("(")) {
        emit(out, token);
        continue;
      }
      int breaks = 0;
      // Moves `at` to the closing parenthesis, so the loop goes on just after the call.
      std::vector<Tokens> arguments = take_arguments(tokens, open, at, breaks);
      const Tokens body = substitute(macro->second, arguments, disabled);
      replace(out, token.text, body, disabled);
      // A call spread over three lines is followed by two breaks, which keeps the text after it on
      // its own line.
      for (int i = 0; i < breaks; ++i) emit(out, {Kind::Newline, "\n"});
    }
    return out;
  }

  [[noreturn]] void fail(const std::string& reason) const { throw SourceError(line_, reason); }

  bool is_defined(const std::string& name) const { return macros_.contains(name); }

 private:
  struct Condition {
    int line;
    bool active;  ///< The branch being read is kept.
    bool taken;   ///< A branch of this #if has been kept already.
    bool seen_else;
  };

  bool active() const { return conditions_.empty() || conditions_.back().active; }
  bool parent_active() const { return conditions_.size() < 2 || conditions_[conditions_.size() - 2].active; }

  void emit(Tokens& out, Token token) {
    if (++emitted_ > max_expanded_tokens) fail("macros expand into too much text");
    out.push_back(std::move(token));
  }

  // The name is disabled only while its body is expanded, so later uses in the same text expand
  // again.
  void replace(Tokens& out, const std::string& name, const Tokens& body, std::vector<std::string>& disabled) {
    disabled.push_back(name);
    for (Token& token : expand(body, disabled)) emit(out, std::move(token));
    disabled.pop_back();
    // Keeps tokens that meet across an expansion apart, as in "-X" with X defined as "-1".
    emit(out, {Kind::Space, " "});
  }

  /// The arguments of a call whose "(" stands at `open`; `at` moves to its ")".
  std::vector<Tokens> take_arguments(std::span<const Token> tokens, size_t open, size_t& at, int& breaks) {
    // Starts with one argument, so `F()` yields one empty argument rather than none.
    std::vector<Tokens> arguments(1);
    int depth = 0;
    for (at = open + 1; at < tokens.size(); ++at) {
      const Token& token = tokens[at];
      if (token.kind == Kind::Newline) ++breaks;
      if (token.is("(")) ++depth;
      // Only the parenthesis that matches the opening one ends the call, and only commas outside
      // inner parentheses separate: `F(a, (b, c))` has two arguments.
      if (token.is(")") && depth-- == 0) return arguments;
      if (token.is(",") && depth == 0) {
        arguments.emplace_back();
      } else if (token.kind == Kind::Newline) {
        // The line breaks follow the expansion instead.
        arguments.back().push_back({Kind::Space, " ", token.line});
      } else {
        arguments.back().push_back(token);
      }
    }
    fail("a macro call is not closed");
  }

  // Puts the arguments into the macro's body, handling `#` and `##`. The result still has to be
  // expanded by `replace`.
  Tokens substitute(const Macro& macro, const std::vector<Tokens>& arguments, std::vector<std::string>& disabled) {
    // For a macro without parameters, the single blank argument of `F()` counts as none.
    const bool no_arguments = arguments.size() == 1 && skip_spaces(arguments[0], 0, true) == arguments[0].size();
    if (arguments.size() != macro.parameters.size() && !(macro.parameters.empty() && no_arguments))
      fail(fmt::format("a macro takes {} arguments and is given {}", macro.parameters.size(), arguments.size()));
    auto parameter = [&](const Token& token) -> const Tokens* {
      if (token.kind != Kind::Word) return nullptr;
      const auto found = std::find(macro.parameters.begin(), macro.parameters.end(), token.text);
      return found == macro.parameters.end() ? nullptr : &arguments[found - macro.parameters.begin()];
    };
    const Tokens& body = macro.body;
    auto next_is_paste = [&](size_t at) {
      const size_t next = skip_spaces(body, at + 1);
      return next < body.size() && body[next].is("##");
    };
    Tokens out;
    bool paste = false;
    // Adds a piece to the result. After `##` the last token there and the first of the piece are
    // joined and cut into tokens again, so `a ## 1` becomes the single word `a1`. If either side
    // is empty, nothing is joined.
    auto append = [&](Tokens piece) {
      if (paste) {
        while (!out.empty() && out.back().kind == Kind::Space) out.pop_back();
        const size_t first = skip_spaces(piece, 0, true);
        if (!out.empty() && first < piece.size()) {
          Tokens joined = tokenize(out.back().text + piece[first].text);
          out.pop_back();
          piece.erase(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(first) + 1);
          piece.insert(piece.begin(), joined.begin(), joined.end());
        }
        paste = false;
      }
      for (Token& token : piece) emit(out, std::move(token));
    };
    for (size_t at = 0; at < body.size(); ++at) {
      const Token& token = body[at];
      if (token.is("##")) {
        paste = true;
        // Lands one short of the next token, since the loop adds one.
        at = skip_spaces(body, at + 1) - 1;
      } else if (token.is("#") && skip_spaces(body, at + 1) < body.size() &&
                 parameter(body[skip_spaces(body, at + 1)])) {
        at = skip_spaces(body, at + 1);
        // `#` takes the argument as it was written, before its macros are expanded.
        append({{Kind::Text, quoted(*parameter(body[at]))}});
      } else if (const Tokens* argument = parameter(token)) {
        // Beside `##` an argument goes in unexpanded. With `N` defined as 2, pasting `a` and `N`
        // gives `aN` and not `a2`; elsewhere in a body `N` would arrive as 2.
        append(paste || next_is_paste(at) ? *argument : expand(*argument, disabled));
      } else {
        append({token});
      }
    }
    return out;
  }

  void flush_text() {
    if (pending_.empty()) return;
    // Expansion sets `line_` to the lines of the text, so the directive's line is kept and put
    // back for its own faults.
    const int directive_line = line_;
    std::vector<std::string> disabled;
    output_ += spelling_with_breaks(expand(pending_, disabled));
    pending_.clear();
    line_ = directive_line;
  }

  static std::string spelling_with_breaks(const Tokens& tokens) {
    std::string text;
    for (const Token& token : tokens) text += token.text;
    return text;
  }

  void directive(std::span<const Token> tokens) {
    size_t at = skip_spaces(tokens, 0);
    // A `#` alone on its line does nothing.
    if (at == tokens.size()) return;
    const std::string name = tokens[at].text;
    std::span<const Token> rest = tokens.subspan(skip_spaces(tokens, at + 1));
    // Conditionals are handled before the test for skipped text, since nested ones must still be
    // counted to find the right `#endif`.
    if (name == "if" || name == "ifdef" || name == "ifndef") {
      // In skipped text the condition is not evaluated, so a faulty one there raises no error.
      const bool keep = active() && condition(name, rest);
      conditions_.push_back({line_, keep, keep, false});
    } else if (name == "elif" || name == "else") {
      if (conditions_.empty() || conditions_.back().seen_else) fail(fmt::format("#{} without #if", name));
      Condition& open = conditions_.back();
      open.seen_else = name == "else";
      // A branch is kept only if the surrounding text is kept and no earlier branch was; otherwise
      // its condition is not evaluated either.
      open.active = parent_active() && !open.taken && (name == "else" || condition("if", rest));
      open.taken = open.taken || open.active;
    } else if (name == "endif") {
      if (conditions_.empty()) fail("#endif without #if");
      conditions_.pop_back();
    } else if (!active()) {
      // Skipped text may hold any other directive, even an unknown one or an `#error`.
      return;
    } else if (name == "define") {
      define(rest);
    } else if (name == "undef") {
      if (rest.empty() || rest[0].kind != Kind::Word) fail("#undef needs a name");
      // Erasing a name that is not defined does nothing.
      macros_.erase(rest[0].text);
    } else if (name == "include") {
      fail(include_refused(spelling(rest)));
    } else if (name == "error") {
      fail(fmt::format("#error {}", spelling(rest)));
    } else if (name == "pragma") {
      pragma(rest);
    } else if (name == "line") {
      line(rest);
    } else {
      fail(fmt::format("unknown directive #{}", name));
    }
  }

  /// `#line N` or `#line N "file"`, after its macros: the number of the next line, and the file that it stands in.
  void line(std::span<const Token> tokens) {
    std::vector<std::string> disabled;
    Tokens words;
    for (Token& token : expand(tokens, disabled)) {
      if (token.kind != Kind::Space && token.kind != Kind::Newline) words.push_back(std::move(token));
    }
    uint32_t number = 0;
    const std::string& digits = words.empty() ? std::string() : words[0].text;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Single-quoted texts have the same kind, so the quote itself is checked.
    const bool named = words.size() == 2 && words[1].kind == Kind::Text && words[1].text.front() == '"';
    // All of the digits must be used and fit an int, so `12a` is refused.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        number > uint32_t{INT32_MAX} || (words.size() != 1 && !named))
      fail("#line takes a line number and perhaps a file name in quotes");
    std::string file;
    if (named) {
      const std::string& text = words[1].text;
      for (size_t i = 1; i + 1 < text.size(); ++i) file += text[i] == '\\' && i + 2 < text.size() ? text[++i] : text[i];
    }
    // The syntax is checked even when nobody asked for the line numbers.
    if (!lines_) return;
    // Without a name, the file in force at this line stays in force.
    if (!named) file = lines_->file_at(line_);
    lines_->mark(line_ + breaks_, static_cast<int>(number), std::move(file));
  }

  /// `#pragma pack_matrix(row_major)` stays for the effect's reader, as the default of the matrices declared after
  /// it; other pragmas are passed over.
  void pragma(std::span<const Token> tokens) {
    std::vector<std::string> words;
    for (const Token& token : tokens) {
      if (token.kind != Kind::Space && token.kind != Kind::Newline) words.push_back(token.text);
    }
    if (words.size() == 4 && words[0] == "pack_matrix" && words[1] == "(" && words[3] == ")" &&
        (words[2] == "row_major" || words[2] == "column_major"))
      output_ += fmt::format("#pragma pack_matrix({})", words[2]);
  }

  bool condition(const std::string& kind, std::span<const Token> tokens) {
    if (kind != "if") {
      if (tokens.empty() || tokens[0].kind != Kind::Word) fail(fmt::format("#{} needs a name", kind));
      // For `ifndef` the right side is false, so an undefined name makes the condition true.
      return is_defined(tokens[0].text) == (kind == "ifdef");
    }
    return evaluate(tokens) != 0;
  }

  int64_t evaluate(std::span<const Token> tokens);

  void define(std::span<const Token> tokens) {
    if (tokens.empty() || tokens[0].kind != Kind::Word) fail("#define needs a name");
    Macro macro;
    size_t at = 1;
    // The parenthesis must follow the name directly: `#define F (x)` defines a plain macro whose
    // body is `(x)`.
    if (at < tokens.size() && tokens[at].is("(")) {
      macro.function_like = true;
      for (at = skip_spaces(tokens, at + 1); at < tokens.size() && !tokens[at].is(")");
           at = skip_spaces(tokens, at + 1)) {
        if (tokens[at].is(",") && !macro.parameters.empty()) continue;
        if (tokens[at].kind != Kind::Word) fail("a macro's parameter must be a name");
        macro.parameters.push_back(tokens[at].text);
      }
      if (at == tokens.size()) fail("a macro's parameters are not closed");
      ++at;
    }
    // Outer spaces are not part of the body.
    at = skip_spaces(tokens, at);
    size_t end = tokens.size();
    while (end > at && tokens[end - 1].kind == Kind::Space) --end;
    macro.body.assign(tokens.begin() + static_cast<std::ptrdiff_t>(at),
                      tokens.begin() + static_cast<std::ptrdiff_t>(end));
    // A second definition replaces the first without complaint.
    macros_[tokens[0].text] = std::move(macro);
  }

  // May be null; then `#line` is checked but not recorded.
  LineNumbers* lines_;
  int breaks_ = 1;  ///< Of the logical line being read.
  std::map<std::string, Macro, std::less<>> macros_;
  // The innermost conditional is last.
  std::vector<Condition> conditions_;
  Tokens pending_;
  int line_ = 1;
  // Not reset between texts, so the limit holds for the whole run.
  size_t emitted_ = 0;
  std::string output_;
};

/// The integer expression of an #if, after `defined` and the macros are replaced; other names count 0.
class Expression {
 public:
  Expression(const Preprocessor& owner, Tokens tokens) : owner_(owner), tokens_(std::move(tokens)) {}

  int64_t evaluate() {
    const int64_t value = conditional(0);
    // Tokens left over mean that the condition is malformed, as in `1 2`.
    if (at_ != tokens_.size()) owner_.fail(fmt::format("unexpected \"{}\" in #if", tokens_[at_].text));
    return value;
  }

 private:
  // From the loosest operators to the tightest; the index is the level in `binary`. Shorter rows
  // are filled with empty entries, which `binary` passes over.
  static constexpr std::string_view levels[][6] = {
      {"||"},       {"&&"},     {"|"},          {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="},
      {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"}};

  bool accept(std::string_view punctuation) {
    if (at_ < tokens_.size() && tokens_[at_].is(punctuation)) return ++at_, true;
    return false;
  }

  int64_t conditional(int depth) {
    if (depth > max_expression_depth) owner_.fail("#if nests too deep");
    const int64_t test = binary(0, depth);
    if (!accept("?")) return test;
    // Both branches are read whichever is chosen, because reading them is what moves `at_` past
    // them.
    const int64_t yes = conditional(depth + 1);
    if (!accept(":")) owner_.fail("\"?\" without \":\" in #if");
    const int64_t no = conditional(depth + 1);
    return test ? yes : no;
  }

  // Reads operands of the next tighter level and combines them from the left, so `8 - 4 - 2` is 2.
  // Past the last level come the signs, parentheses and numbers.
  int64_t binary(size_t level, int depth) {
    if (level == std::size(levels)) return unary(depth);
    int64_t left = binary(level + 1, depth);
    for (;;) {
      std::string_view op;
      for (std::string_view candidate : levels[level]) {
        if (!candidate.empty() && accept(candidate)) op = candidate;
      }
      if (op.empty()) return left;
      left = apply(op, left, binary(level + 1, depth));
    }
  }

  int64_t apply(std::string_view op, int64_t a, int64_t b) const {
    // Wrapping arithmetic, as in unsigned numbers, so that no input is undefined behaviour.
    const auto ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
    if ((op == "/" || op == "%") && b == 0) owner_.fail("division by zero in #if");
    if (op == "||") return a || b;
    if (op == "&&") return a && b;
    if (op == "|") return static_cast<int64_t>(ua | ub);
    if (op == "^") return static_cast<int64_t>(ua ^ ub);
    if (op == "&") return static_cast<int64_t>(ua & ub);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == ">") return a > b;
    if (op == "<=") return a <= b;
    if (op == ">=") return a >= b;
    // The mask keeps the shift below the width of the type: a shift by 64 is one by 0.
    if (op == "<<") return static_cast<int64_t>(ua << (ub & 63));
    if (op == ">>") return a >> (ub & 63);
    if (op == "+") return static_cast<int64_t>(ua + ub);
    if (op == "-") return static_cast<int64_t>(ua - ub);
    if (op == "*") return static_cast<int64_t>(ua * ub);
    // This quotient does not fit in 64 bits and its division would be undefined, so it wraps to
    // the dividend, with remainder 0.
    if (a == INT64_MIN && b == -1) return op == "/" ? a : 0;
    return op == "/" ? a / b : a % b;
  }

  int64_t unary(int depth) {
    if (depth > max_expression_depth) owner_.fail("#if nests too deep");
    // Negated as unsigned, since the smallest number has no positive counterpart.
    if (accept("-")) return static_cast<int64_t>(0 - static_cast<uint64_t>(unary(depth + 1)));
    if (accept("+")) return unary(depth + 1);
    if (accept("!")) return !unary(depth + 1);
    if (accept("~")) return ~unary(depth + 1);
    if (accept("(")) {
      const int64_t value = conditional(depth + 1);
      if (!accept(")")) owner_.fail("\"(\" without \")\" in #if");
      return value;
    }
    if (at_ == tokens_.size()) owner_.fail("#if ends too early");
    const Token& token = tokens_[at_++];
    if (token.kind == Kind::Word) return 0;
    if (token.kind != Kind::Number) owner_.fail(fmt::format("unexpected \"{}\" in #if", token.text));
    return number(token.text);
  }

  // Takes decimal, `0x` and octal numbers: `010` is 8. `08`, `1.5` and a bare `0x` are refused
  // because digits are left over or missing. Values above the signed range wrap, so sixteen
  // hexadecimal F digits give -1.
  int64_t number(std::string_view text) const {
    std::string_view digits = text;
    while (!digits.empty() && std::strchr("uUlL", digits.back())) digits.remove_suffix(1);
    int base = 10;
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      base = 16, digits.remove_prefix(2);
    } else if (digits.size() > 1 && digits[0] == '0') {
      base = 8, digits.remove_prefix(1);
    }
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
      owner_.fail(fmt::format("\"{}\" is not an integer in #if", text));
    return static_cast<int64_t>(value);
  }

  const Preprocessor& owner_;
  Tokens tokens_;
  size_t at_ = 0;
};

// `defined` is resolved before the macros are expanded; otherwise the name after it would be
// replaced by its body. The spaces go last, as `Expression` expects none.
int64_t Preprocessor::evaluate(std::span<const Token> tokens) {
  Tokens resolved;
  for (size_t at = 0; at < tokens.size(); ++at) {
    if (tokens[at].kind != Kind::Word || tokens[at].text != "defined") {
      resolved.push_back(tokens[at]);
      continue;
    }
    size_t name = skip_spaces(tokens, at + 1);
    const bool parenthesised = name < tokens.size() && tokens[name].is("(");
    if (parenthesised) name = skip_spaces(tokens, name + 1);
    if (name >= tokens.size() || tokens[name].kind != Kind::Word) fail("\"defined\" needs a name");
    at = name;
    if (parenthesised) {
      at = skip_spaces(tokens, at + 1);
      if (at >= tokens.size() || !tokens[at].is(")")) fail("\"defined(\" without \")\"");
    }
    resolved.push_back({Kind::Number, is_defined(tokens[name].text) ? "1" : "0"});
  }
  std::vector<std::string> disabled;
  Tokens expanded;
  for (Token& token : expand(resolved, disabled)) {
    if (token.kind != Kind::Space && token.kind != Kind::Newline) expanded.push_back(std::move(token));
  }
  if (expanded.empty()) fail("#if without a condition");
  return Expression(*this, std::move(expanded)).evaluate();
}

}  // namespace

// Marks must come in rising order of source lines, as `run` makes them, because the lookups search
// by halves.
void LineNumbers::mark(int source_line, int number, std::string file) {
  marks_.push_back({source_line, number, std::move(file)});
}

std::pair<std::string, int> LineNumbers::of(int source_line) const {
  const auto after = std::ranges::upper_bound(marks_, source_line, {}, &Mark::source_line);
  if (after == marks_.begin()) return {"", source_line};
  const Mark& mark = *std::prev(after);
  // Added in 64 bits and capped, since a mark may already be near the largest int.
  const int64_t number = int64_t{mark.number} + (source_line - mark.source_line);
  return {mark.file, static_cast<int>(std::min<int64_t>(number, INT32_MAX))};
}

const std::string& LineNumbers::file_at(int source_line) const {
  // Gives the reference something to refer to when no mark comes before the line.
  static const std::string none;
  const auto after = std::ranges::upper_bound(marks_, source_line, {}, &Mark::source_line);
  return after == marks_.begin() ? none : std::prev(after)->file;
}

std::string preprocess(std::string_view source, LineNumbers* lines) { return Preprocessor(lines).run(source); }

std::string include_refused(std::string_view spelling) {
  return fmt::format("cannot open {}: effects are compiled without include files", spelling);
}

}  // namespace gfx::effect::hlsl
