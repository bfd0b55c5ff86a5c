#include "platform/gfx/effect/hlsl/syntax.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>

#include "platform/gfx/effect/hlsl/lexer.h"
#include "platform/gfx/effect/hlsl/source_error.h"

namespace gfx::effect::hlsl {
namespace {

// Braces within braces, as deep as an initialiser of a real effect goes and far less than would exhaust the stack.
constexpr int max_nesting = 64;
// A larger array would describe more constant registers than any shader model has, many times over.
constexpr uint64_t max_array_size = 65'536;
// Operators, operands and steps into them in one state's expression: many times what a state needs.
constexpr int max_expression_parts = 1024;

/// The framework's object types, in the spelling that the HLSL compiler takes; the effect compiler takes any case.
constexpr std::string_view object_types[] = {"texture", "texture1D",    "texture2D",  "texture3D", "textureCUBE",
                                             "sampler", "sampler1D",    "sampler2D",  "sampler3D", "samplerCUBE",
                                             "string",  "vertexshader", "pixelshader"};

std::optional<std::string_view> object_type(const Token& token) {
  for (std::string_view type : object_types) {
    if (token.is_word(type)) return type;
  }
  return std::nullopt;
}

bool is_sampler(std::string_view type) { return type.starts_with("sampler"); }

/// A scalar, vector or matrix type name such as `half3` or `float4x4`: its base type, or nothing.
std::optional<std::string_view> numeric_base(std::string_view name) {
  for (std::string_view base :
       {"float", "half", "double", "int", "uint", "dword", "bool", "min16float", "min10float"}) {
    if (!name.starts_with(base)) continue;
    std::string_view shape = name.substr(base.size());
    if (shape.empty() || (shape.size() == 1 && shape[0] >= '1' && shape[0] <= '4') ||
        (shape.size() == 3 && shape[0] >= '1' && shape[0] <= '4' && shape[1] == 'x' && shape[2] >= '1' &&
         shape[2] <= '4'))
      return base;
  }
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(std::string_view source) : source_(source), tokens_(tokenize(source)) { check_nesting(); }

  EffectSyntax parse() {
    while (!at_end()) top_level();
    rewrite_postfix_steps();
    effect_.hlsl = edited_source();
    return std::move(effect_);
  }

 private:
  struct Edit {
    size_t offset;
    size_t length;
    std::string text;
  };

  // Tokens.

  bool at_end() const { return peek().kind == Token::Kind::End; }
  const Token& peek(size_t ahead = 0) const { return tokens_[std::min(at_ + ahead, tokens_.size() - 1)]; }
  const Token& next() {
    const Token& token = peek();
    if (at_ < tokens_.size() - 1) ++at_;
    return token;
  }
  bool accept(std::string_view punctuation) {
    if (!peek().is(punctuation)) return false;
    next();
    return true;
  }
  [[noreturn]] void fail(const std::string& reason) const { throw SourceError(peek().line, reason); }
  [[noreturn]] void unexpected(std::string_view wanted) const {
    if (peek().kind == Token::Kind::End) fail(fmt::format("the file ends where {} should follow", wanted));
    fail(fmt::format("\"{}\" where {} should follow", peek().text, wanted));
  }
  void expect(std::string_view punctuation) {
    if (!accept(punctuation)) unexpected(fmt::format("\"{}\"", punctuation));
  }
  std::string name(std::string_view what) {
    if (peek().kind != Token::Kind::Name) unexpected(what);
    return next().text;
  }
  uint32_t count(std::string_view what) {
    if (peek().kind != Token::Kind::Number) unexpected(what);
    const std::string text = next().text;
    uint64_t value = 0;
    const int base = text.starts_with("0x") || text.starts_with("0X") ? 16 : 10;
    const char* first = text.data() + (base == 16 ? 2 : 0);
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value, base);
    if (error != std::errc() || (end != text.data() + text.size() && !std::strchr("uUlL", *end)))
      fail(fmt::format("\"{}\" is not a whole number", text));
    if (value > max_array_size) fail(fmt::format("{} is too large for {}", text, what));
    return static_cast<uint32_t>(value);
  }

  // Edits of the text that the HLSL compiler sees.

  size_t offset_of(size_t token) const { return tokens_[token].offset; }
  size_t end_of(size_t token) const { return tokens_[token].offset + tokens_[token].length; }

  /// Replaces the source from the start of one token to the end of the one before `stop`.
  void replace(size_t first, size_t stop, std::string text = {}) {
    if (stop <= first) return;
    edits_.push_back({offset_of(first), end_of(stop - 1) - offset_of(first), std::move(text)});
  }

  std::string edited_source() const {
    std::vector<Edit> edits = edits_;
    std::ranges::stable_sort(edits, {}, &Edit::offset);
    std::string text;
    size_t at = 0;
    for (const Edit& edit : edits) {
      if (edit.offset < at) continue;
      text += source_.substr(at, edit.offset - at);
      text += edit.text;
      // Line breaks stay, so that the compiler's line numbers remain the source's.
      const std::string_view gone = source_.substr(edit.offset, edit.length);
      text.append(std::ranges::count(gone, '\n'), '\n');
      at = edit.offset + edit.length;
      // What follows stays a token of its own.
      if (at < source_.size() && !std::isspace(static_cast<unsigned char>(source_[at]))) text += ' ';
    }
    return text + std::string(source_.substr(at));
  }

  /// The HLSL compiler descends into brackets, runs of prefix operators and statements within statements on its
  /// stack, so the source may nest no deeper than a real shader does.
  void check_nesting() const {
    int brackets = 0, prefixes = 0, statements = 0;
    for (const Token& token : tokens_) {
      const bool opens = token.is("(") || token.is("[") || token.is("{");
      const bool closes = token.is(")") || token.is("]") || token.is("}");
      brackets += opens ? 1 : closes ? -1 : 0;
      const bool prefix =
          token.is("-") || token.is("+") || token.is("!") || token.is("~") || token.is("++") || token.is("--");
      prefixes = prefix ? prefixes + 1 : 0;
      if (token.kind == Token::Kind::Name && is_statement_word(token.text)) ++statements;
      if (token.is(";") || token.is("}")) statements = 0;
      if (brackets > max_nesting || prefixes > max_nesting || statements > max_nesting)
        throw SourceError(token.line, "the source nests too deep");
    }
  }

  /// `E++` becomes `((E) += 1) - 1`, and `E--` the same with `-=`: the HLSL compiler fails with a crash on a postfix
  /// step whose operand cannot be assigned, where it reports the assignment's fault as it should.
  void rewrite_postfix_steps() {
    for (size_t step = 1; step < tokens_.size(); ++step) {
      const Token& token = tokens_[step];
      if (!token.is("++") && !token.is("--")) continue;
      const std::optional<size_t> start = operand_start(step - 1);
      if (!start) continue;
      const std::string operand(source_.substr(offset_of(*start), end_of(step - 1) - offset_of(*start)));
      const bool up = token.is("++");
      replace(*start, step + 1, fmt::format("(({}) {}= 1) {} 1", operand, up ? '+' : '-', up ? '-' : '+'));
    }
  }

  /// The first token of the postfix expression that ends at `last`, or none when it ends no operand (a prefix step).
  std::optional<size_t> operand_start(size_t last) const {
    auto ends_operand = [](const Token& token) {
      return (token.kind == Token::Kind::Name && !is_statement_word(token.text) && token.text != "return") ||
             token.kind == Token::Kind::Number || token.is(")") || token.is("]");
    };
    if (!ends_operand(tokens_[last])) return std::nullopt;
    size_t at = last;
    for (;;) {
      if (tokens_[at].is(")") || tokens_[at].is("]")) {
        at = matching_open(at);
        if (at > 0 && ends_operand(tokens_[at - 1]) && !tokens_[at - 1].is(")") && !tokens_[at - 1].is("]") &&
            tokens_[at - 1].kind != Token::Kind::Number) {
          --at;  // a call or an element of a named array
          continue;
        }
        if (at > 0 && (tokens_[at - 1].is("]") || tokens_[at - 1].is(")")) && tokens_[at].is("[")) {
          --at;  // an element of an element
          continue;
        }
        return at;
      }
      if (at >= 2 && tokens_[at - 1].is(".") && ends_operand(tokens_[at - 2])) {
        at -= 2;
        continue;
      }
      return at;
    }
  }

  size_t matching_open(size_t close) const {
    int depth = 0;
    for (size_t at = close + 1; at-- > 0;) {
      if (tokens_[at].is(")") || tokens_[at].is("]")) ++depth;
      if ((tokens_[at].is("(") || tokens_[at].is("[")) && --depth == 0) return at;
    }
    return 0;
  }

  static bool is_statement_word(std::string_view word) {
    for (std::string_view statement : {"if", "else", "for", "while", "do", "switch"}) {
      if (word == statement) return true;
    }
    return false;
  }

  // Declarations.

  void top_level() {
    if (accept(";")) return;
    if (peek().is("#") && peek(1).text == "pragma" && peek(2).text == "pack_matrix") return pack_matrix();
    if (peek().is_word("technique") || peek().is_word("technique9")) return technique();
    if (peek().kind == Token::Kind::Name && peek().text == "typedef") return skip_statement();
    declaration();
  }

  /// `#pragma pack_matrix(row_major)`, as the preprocessor leaves it: the default of the matrices that follow.
  void pack_matrix() {
    const size_t first = at_;
    at_ += 3;
    expect("(");
    default_row_major_ = name("row_major or column_major") == "row_major";
    expect(")");
    replace(first, at_);
  }

  void skip_statement() {
    int depth = 0;
    while (!at_end() && !(depth == 0 && peek().is(";"))) {
      if (peek().is("{") || peek().is("(")) ++depth;
      if (peek().is("}") || peek().is(")")) --depth;
      next();
    }
    expect(";");
  }

  bool at_structure() const {
    return peek().kind == Token::Kind::Name && peek().text == "struct" &&
           (peek(1).is("{") || (peek(1).kind == Token::Kind::Name && peek(2).is("{")));
  }

  /// `struct Name { members }` or `struct { members }`: the structure's name, one of its own for one without.
  std::string structure() {
    StructSyntax syntax{.line = peek().line};
    next();
    syntax.name =
        peek().kind == Token::Kind::Name ? next().text : fmt::format("(structure {})", effect_.structs.size());
    expect("{");
    while (!accept("}")) {
      VariableSyntax member;
      member.line = peek().line;
      member.type = type();
      as_int_if_bool(member.type);
      member.name = name("the name of a member");
      array_sizes(member.type);
      if (accept(":")) member.semantic = name("a semantic");
      expect(";");
      syntax.members.push_back(std::move(member));
    }
    effect_.structs.push_back(std::move(syntax));
    return effect_.structs.back().name;
  }

  void declaration() {
    const size_t first = at_;
    VariableSyntax variable;
    variable.line = peek().line;
    const_tokens_.clear();
    storage(variable);
    if (at_structure()) {
      // A structure declared where its variables stand, or on its own.
      variable.type.name = structure();
      type_token_ = at_ - 1;
      if (accept(";")) return;
    } else {
      variable.type = type();
    }
    variable.name = name("a name");
    if (peek().is("(")) return function(std::move(variable));
    const std::optional<std::string_view> object = object_type(tokens_[type_token_]);
    if (object && !is_sampler(*object)) {
      // The HLSL compiler has no use for them; they are the framework's.
      declarators(variable, true, true);
      replace(first, at_);
      return;
    }
    // A global that is not static is a parameter, which the application may set, `const` or not.
    if (!variable.is_static) {
      for (size_t token : const_tokens_) replace(token, token + 1);
    }
    if (object) replace(type_token_, type_token_ + 1, std::string(*object));
    if (!variable.is_static) as_int_if_bool(variable.type);
    declarators(variable, object.has_value(), false);
  }

  /// One or more declarators of a variable of the type read so far, up to the ";".
  void declarators(VariableSyntax& variable, bool object, bool whole_statement_blank) {
    for (;;) {
      array_sizes(variable.type);
      while (accept(":")) {
        if (peek().is_word("register") && peek(1).is("(") && peek(2).kind == Token::Kind::Name && peek(3).is(")")) {
          const VariableSyntax::ConstantRegister place = register_of(peek(2).text);
          if (place.file == 's') {
            variable.sampler_register = place.number;
          } else {
            variable.constant_register = place;
          }
          at_ += 4;
        } else if (peek().is_word("register") && peek(1).is("(") && peek(2).kind == Token::Kind::Name &&
                   peek(3).is(",") && peek(4).kind == Token::Kind::Name && peek(5).is(")")) {
          variable.stage_registers.push_back({stage_of_profile(peek(2).text), register_of(peek(4).text)});
          at_ += 6;
        } else if (peek().is_word("register") || peek().is_word("packoffset")) {
          next();
          skip_parentheses();
        } else {
          variable.semantic = name("a semantic");
        }
      }
      if (peek().is("<")) {
        const size_t start = at_;
        variable.annotations = annotations();
        if (!whole_statement_blank) replace(start, at_);
      }
      if (peek().is("=")) initialiser(variable, object, whole_statement_blank);
      effect_.variables.push_back(variable);
      if (!accept(",")) break;
      variable.name = name("a name");
      variable.type.array.clear();
      variable.annotations.clear();
      variable.initialiser = {};
      variable.semantic.clear();
      variable.sampler_register.reset();
      variable.constant_register.reset();
      variable.stage_registers.clear();
    }
    expect(";");
  }

  /// Of `register(vs, c0)` or `register(ps_2_0, s1)`: whether the profile is of vertex shaders.
  bool stage_of_profile(std::string_view profile) const {
    const auto is = [&](std::string_view stage) {
      return profile.size() >= 2 && equal_ignoring_case(profile.substr(0, 2), stage) &&
             (profile.size() == 2 || profile[2] == '_');
    };
    if (!is("vs") && !is("ps")) fail(fmt::format("no shader profile {}", profile));
    return is("vs");
  }

  /// "s3" of a sampler, "c4", "i0" or "b2" of a constant.
  VariableSyntax::ConstantRegister register_of(std::string_view name) const {
    const char file = name.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (name.size() < 2 || !std::strchr("scib", file)) fail(fmt::format("no such register {}", name));
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    // Shader model 3 has 16 samplers, 224 float registers and 16 each of integers and bools.
    const uint32_t registers = file == 'c' ? 224 : 16;
    if (error != std::errc() || end != name.data() + name.size() || number >= registers)
      fail(fmt::format("no such register {}", name));
    return {file, number};
  }

  void initialiser(VariableSyntax& variable, bool object, bool whole_statement_blank) {
    const size_t start = at_;
    next();
    const bool framework_value = peek().is_word("sampler_state") || peek().is_word("compile") || object;
    const size_t value_start = at_;
    if (variable.is_static && !framework_value) {
      // HLSL of its own, which the HLSL compiler works out; the effect has no parameter of it. A constant's value is
      // kept for the arguments of compile and the states' expressions.
      if (auto value = declarator_value();
          value && variable.is_const && std::holds_alternative<Value::Numbers>(value->value)) {
        variable.initialiser = std::move(*value);
        return;
      }
      at_ = value_start;
      if (auto expression = variable.is_const ? initialiser_expression() : std::nullopt) {
        variable.initialiser = Value{std::move(*expression)};
        return;
      }
      at_ = value_start;
      skip_expression();
      return;
    }
    if (auto value = declarator_value();
        value && (framework_value || !std::holds_alternative<WordsSyntax>(value->value))) {
      variable.initialiser = std::move(*value);
    } else if (!framework_value) {
      // An expression, which the effect works out when it holds only numbers and constants.
      at_ = value_start;
      if (auto expression = initialiser_expression()) {
        variable.initialiser = Value{std::move(*expression)};
      } else {
        // The effect compiler works out a parameter's initial value when it builds the effect, or fails.
        throw SourceError(
            tokens_[value_start].line,
            fmt::format("the initial value of {} is not one that the effect can work out", variable.name));
      }
    } else {
      at_ = value_start;
      skip_expression();
    }
    if (framework_value && !whole_statement_blank) replace(start, at_);
  }

  /// A value that the framework holds and that ends the declarator, as `1` does not in `1 > 2`.
  std::optional<Value> declarator_value() {
    auto value = try_value();
    if (value && !peek().is(";") && !peek().is(",")) return std::nullopt;
    return value;
  }

  /// The expression up to the end of the declarator, or none where the HLSL goes beyond what a state's expression
  /// may hold (braces, casts).
  std::optional<ExpressionSyntax> initialiser_expression() {
    std::optional<ExpressionSyntax> result;
    lists_allowed_ = true;
    try {
      expression_parts_ = 0;
      value_wanted_ = "a value";
      ExpressionSyntax expression = this->expression(0);
      if (peek().is(";") || peek().is(",")) result = std::move(expression);
    } catch (const SourceError&) {
    }
    lists_allowed_ = false;
    return result;
  }

  void skip_expression() {
    int depth = 0;
    while (!at_end() && !(depth == 0 && (peek().is(";") || peek().is(",")))) {
      if (peek().is("{") || peek().is("(") || peek().is("[")) ++depth;
      if (peek().is("}") || peek().is(")") || peek().is("]")) --depth;
      next();
    }
  }

  void skip_parentheses() {
    expect("(");
    for (int depth = 1; depth > 0; next()) {
      if (at_end()) unexpected("\")\"");
      if (peek().is("(")) ++depth;
      if (peek().is(")")) --depth;
    }
  }

  void storage(VariableSyntax& variable) {
    for (;;) {
      const Token& token = peek();
      if (token.kind != Token::Kind::Name) return;
      if (token.text == "static") {
        variable.is_static = true;
      } else if (token.is_word("shared")) {
        variable.is_shared = true;
        replace(at_, at_ + 1);
      } else if (token.text == "const") {
        variable.is_const = true;
        const_tokens_.push_back(at_);
      } else if (token.text != "uniform" && token.text != "extern" && token.text != "volatile" &&
                 token.text != "inline" && token.text != "precise") {
        return;
      }
      next();
    }
  }

  TypeSyntax type() {
    TypeSyntax syntax;
    for (;;) {
      if (peek().kind == Token::Kind::Name && peek().text == "row_major") {
        syntax.row_major = true;
      } else if (peek().kind == Token::Kind::Name && peek().text == "column_major") {
        syntax.column_major = true;
      } else if (peek().kind == Token::Kind::Name && peek().text == "const") {
        const_tokens_.push_back(at_);
      } else {
        break;
      }
      next();
    }
    if (!syntax.row_major && !syntax.column_major) syntax.row_major = default_row_major_;
    type_token_ = at_;
    if (const auto object = object_type(peek())) {
      next();
      syntax.name = *object;
      return syntax;
    }
    syntax.name = name("a type");
    if ((syntax.name == "vector" || syntax.name == "matrix") && accept("<")) {
      const std::string base = name("a scalar type");
      std::string shape;
      while (accept(",")) shape += (shape.empty() ? "" : "x") + std::to_string(count("a size"));
      expect(">");
      if (shape.size() != (syntax.name == "vector" ? 1 : 3)) fail(fmt::format("a {} needs its sizes", syntax.name));
      syntax.name = base + shape;
    } else if (syntax.name == "vector" || syntax.name == "matrix") {
      syntax.name = syntax.name == "vector" ? "float4" : "float4x4";
    }
    return syntax;
  }

  /// A bool in a parameter would reach the GLSL as an unsigned integer, which the runtime does not set; as an int it
  /// means the same to the HLSL. The type is the one just read.
  void as_int_if_bool(const TypeSyntax& type) {
    if (type.name.starts_with("bool") && tokens_[type_token_].text == type.name)
      replace(type_token_, type_token_ + 1, "int" + type.name.substr(4));
  }

  void array_sizes(TypeSyntax& type) {
    uint64_t total = 1;
    while (accept("[")) {
      type.array.push_back(count("the size of an array"));
      expect("]");
      total *= std::max<uint64_t>(type.array.back(), 1);
      if (total > max_array_size) fail("an array is too large");
    }
  }

  void function(VariableSyntax head) {
    FunctionSyntax syntax{.result = std::move(head.type), .name = std::move(head.name), .line = head.line};
    expect("(");
    if (peek().is_word("void") && peek(1).is(")")) next();
    while (!accept(")")) {
      if (!syntax.parameters.empty()) expect(",");
      syntax.parameters.push_back(function_parameter());
    }
    if (accept(":")) syntax.semantic = name("a semantic");
    if (!accept(";")) skip_body();
    effect_.functions.push_back(std::move(syntax));
  }

  ParameterSyntax function_parameter() {
    ParameterSyntax parameter;
    static const std::set<std::string, std::less<>> modifiers = {
        "in", "out", "inout", "uniform", "const", "linear", "centroid", "nointerpolation", "noperspective", "sample"};
    while (peek().kind == Token::Kind::Name && modifiers.contains(peek().text)) {
      const std::string& word = next().text;
      if (word == "uniform") parameter.is_uniform = true;
      if (word == "out") parameter.is_in = false;
      if (word == "out" || word == "inout") parameter.is_out = true;
      if (word != "uniform") parameter.modifiers += word + ' ';
    }
    parameter.type = type();
    parameter.name = name("the name of a parameter");
    array_sizes(parameter.type);
    if (accept(":")) parameter.semantic = name("a semantic");
    if (accept("=")) skip_expression();
    return parameter;
  }

  void skip_body() {
    if (!peek().is("{")) unexpected("\"{\"");
    for (int depth = 0;;) {
      if (at_end()) fail("a function is not closed");
      if (peek().is("{")) ++depth;
      if (peek().is("}") && --depth == 0) break;
      next();
    }
    next();
  }

  // Techniques and annotations.

  void technique() {
    const size_t first = at_;
    TechniqueSyntax syntax{.line = peek().line};
    next();
    if (peek().kind == Token::Kind::Name) syntax.name = next().text;
    if (peek().is("<")) syntax.annotations = annotations();
    expect("{");
    while (!accept("}")) {
      if (!peek().is_word("pass")) unexpected("a pass");
      syntax.passes.push_back(pass());
    }
    replace(first, at_);
    effect_.techniques.push_back(std::move(syntax));
  }

  PassSyntax pass() {
    PassSyntax syntax{.line = peek().line};
    next();
    if (peek().kind == Token::Kind::Name) syntax.name = next().text;
    if (peek().is("<")) syntax.annotations = annotations();
    expect("{");
    syntax.states = assignments();
    return syntax;
  }

  /// Assignments up to and with the closing "}".
  std::vector<AssignmentSyntax> assignments() {
    std::vector<AssignmentSyntax> states;
    while (!accept("}")) {
      AssignmentSyntax state{.state = name("a state"), .line = peek().line};
      if (accept("[")) {
        state.index = count("the index of a state");
        expect("]");
      }
      expect("=");
      const size_t value_start = at_;
      if (auto value = try_value()) {
        state.value = std::move(*value);
      } else {
        at_ = value_start;
        expression_parts_ = 0;
        value_wanted_ = fmt::format("the value of {}", state.state);
        state.value = Value{expression(0)};
      }
      expect(";");
      states.push_back(std::move(state));
    }
    return states;
  }

  std::vector<VariableSyntax> annotations() {
    expect("<");
    std::vector<VariableSyntax> list;
    while (!accept(">")) {
      VariableSyntax annotation;
      annotation.line = peek().line;
      annotation.type = type();
      annotation.name = name("the name of an annotation");
      array_sizes(annotation.type);
      expect("=");
      auto value = try_value();
      if (!value) fail(fmt::format("the value of annotation {} is not a constant", annotation.name));
      annotation.initialiser = std::move(*value);
      expect(";");
      list.push_back(std::move(annotation));
    }
    return list;
  }

  // Values.

  /// A value that the framework holds, or nothing, with the position unchanged past its first token, when the
  /// tokens make an expression of another kind.
  std::optional<Value> try_value() {
    const Token& token = peek();
    if (token.is_word("sampler_state")) {
      next();
      expect("{");
      return Value{SamplerStateSyntax{assignments()}};
    }
    if (token.is_word("compile")) return Value{compile()};
    if (token.is_word("asm") && peek(1).is("{")) return Value{assembly()};
    if (token.is("{") && (peek(1).is_word("compile") || peek(1).is_word("asm") || peek(1).is_word("NULL")))
      return Value{shader_list()};
    if (token.is_word("NULL")) return next(), Value{NullSyntax{}};
    if (token.kind == Token::Kind::Text) return Value{next().text};
    if (token.is("<") && peek(1).kind == Token::Kind::Name) {
      next();
      ReferenceSyntax reference{next().text};
      for (;;) {
        if (accept("[")) {
          reference.path.emplace_back(count("an element"));
          expect("]");
        } else if (accept(".")) {
          reference.path.emplace_back(name("a member"));
        } else {
          break;
        }
      }
      expect(">");
      return Value{reference};
    }
    if (token.is("(") && peek(1).kind == Token::Kind::Name && peek(2).is(")") && !peek(1).is_word("true") &&
        !peek(1).is_word("false")) {
      next();
      ReferenceSyntax reference{next().text};
      next();
      return Value{reference};
    }
    if (token.kind == Token::Kind::Name && !numeric_base(token.text) && !token.is_word("true") &&
        !token.is_word("false")) {
      WordsSyntax words{{next().text}};
      while (accept("|")) words.words.push_back(name("a value"));
      if (!peek().is(";") && !peek().is(",")) return std::nullopt;
      return Value{words};
    }
    Value::Numbers numbers;
    if (!append_numbers(numbers, 0) || (!peek().is(";") && !peek().is(",") && !peek().is(">"))) return std::nullopt;
    return Value{numbers};
  }

  /// The text between the braces as it stands: assembly is no HLSL, and the assembler reads it.
  AssemblySyntax assembly() {
    next();
    const Token& open = next();
    const size_t start = open.offset + open.length;
    while (!peek().is("}")) {
      if (at_end()) unexpected("\"}\"");
      next();
    }
    AssemblySyntax syntax{std::string(source_.substr(start, peek().offset - start)), open.line};
    next();
    return syntax;
  }

  ShaderListSyntax shader_list() {
    expect("{");
    ShaderListSyntax list;
    while (!accept("}")) {
      if (!list.shaders.empty()) expect(",");
      if (accept("}")) break;
      if (peek().is("{")) unexpected("a shader");
      auto shader = try_value();
      if (!shader) unexpected("a shader");
      list.shaders.push_back(std::move(*shader));
    }
    return list;
  }

  CompileSyntax compile() {
    CompileSyntax syntax{.line = peek().line};
    next();
    syntax.profile = name("a shader profile");
    syntax.function = name("a function");
    expect("(");
    while (!accept(")")) {
      if (!syntax.arguments.empty()) expect(",");
      Value::Numbers argument;
      std::string constant;
      if (peek().kind == Token::Kind::Name && !numeric_base(peek().text) && !peek().is_word("true") &&
          !peek().is_word("false")) {
        constant = next().text;
      } else if (!append_numbers(argument, 0)) {
        fail("the arguments of compile must be literal values or constants");
      }
      syntax.arguments.push_back(std::move(argument.values));
      syntax.constants.push_back(std::move(constant));
    }
    return syntax;
  }

  /// Literal numbers, braces and constructors; false where something else stands.
  bool append_numbers(Value::Numbers& numbers, int depth) {
    if (depth > max_nesting) fail("values nest too deep");
    const Token& token = peek();
    if (token.is("{") || (token.kind == Token::Kind::Name && numeric_base(token.text) && peek(1).is("("))) {
      const bool braces = token.is("{");
      next();
      if (!braces) next();
      const std::string_view close = braces ? "}" : ")";
      while (!accept(close)) {
        if (!append_numbers(numbers, depth + 1)) return false;
        if (!accept(",") && !peek().is(close)) return false;
      }
      return true;
    }
    if (token.is_word("true") || token.is_word("false")) {
      numbers.values.push_back(next().is_word("true") ? 1 : 0);
      return true;
    }
    const bool negative = token.is("-");
    if (negative || token.is("+")) next();
    if (peek().kind != Token::Kind::Number) return false;
    const std::string text = next().text;
    const double value = number(text, numbers.integral);
    numbers.values.push_back(negative ? -value : value);
    return true;
  }

  double number(const std::string& text, bool& integral) const {
    std::string digits = text;
    while (!digits.empty() && std::strchr("fFhHlLuU", digits.back())) digits.pop_back();
    const bool hex = digits.starts_with("0x") || digits.starts_with("0X");
    if (!hex && (digits.find_first_of(".eE") != std::string::npos || text.back() == 'f' || text.back() == 'F' ||
                 text.back() == 'h' || text.back() == 'H'))
      integral = false;
    double value = 0;
    if (hex) {
      uint64_t whole = 0;
      std::from_chars(digits.data() + 2, digits.data() + digits.size(), whole, 16);
      value = static_cast<double>(whole);
    } else {
      const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (error == std::errc::invalid_argument || end != digits.data() + digits.size())
        fail(fmt::format("\"{}\" is not a number", text));
    }
    return value;
  }

  // Expressions of state values.

  using Kind = ExpressionSyntax::Kind;

  /// Each part of an expression counts against this, so that what works on it may descend it on its stack.
  void count_part() {
    if (++expression_parts_ > max_expression_parts) fail("an expression is too long");
  }

  ExpressionSyntax expression(int depth) {
    if (depth > max_nesting) fail("an expression nests too deep");
    ExpressionSyntax condition = binary(0, depth);
    if (!accept("?")) return condition;
    ExpressionSyntax yes = expression(depth + 1);
    expect(":");
    ExpressionSyntax no = expression(depth + 1);
    return {.kind = Kind::Conditional, .operands = {std::move(condition), std::move(yes), std::move(no)}};
  }

  /// Operators of one precedence, the loosest first.
  static constexpr std::array<std::array<std::string_view, 4>, 6> binary_levels{
      {{"||"}, {"&&"}, {"==", "!="}, {"<", ">", "<=", ">="}, {"+", "-"}, {"*", "/"}}};

  ExpressionSyntax binary(size_t level, int depth) {
    if (level == std::size(binary_levels)) return unary(depth);
    ExpressionSyntax left = binary(level + 1, depth);
    for (;;) {
      const auto& operators = binary_levels[level];
      const auto found =
          std::ranges::find_if(operators, [&](std::string_view op) { return !op.empty() && peek().is(op); });
      if (found == operators.end()) return left;
      next();
      count_part();
      ExpressionSyntax right = binary(level + 1, depth);
      left = {.kind = Kind::Binary, .text = std::string(*found), .operands = {std::move(left), std::move(right)}};
    }
  }

  ExpressionSyntax unary(int depth) {
    if (depth > max_nesting) fail("an expression nests too deep");
    count_part();
    for (std::string_view op : {"-", "+", "!"}) {
      if (accept(op)) return {.kind = Kind::Unary, .text = std::string(op), .operands = {unary(depth + 1)}};
    }
    ExpressionSyntax operand = primary(depth);
    for (;;) {
      if (peek().is(".") || peek().is("[")) count_part();
      if (accept(".")) {
        operand = {.kind = Kind::Member, .text = name("a member"), .operands = {std::move(operand)}};
      } else if (accept("[")) {
        if (peek().kind != Token::Kind::Number || !peek(1).is("]")) {
          ExpressionSyntax index = expression(depth + 1);
          expect("]");
          operand = {.kind = Kind::Index, .operands = {std::move(operand), std::move(index)}};
          continue;
        }
        const double element = count("an element");
        expect("]");
        operand = {.kind = Kind::Element, .number = element, .operands = {std::move(operand)}};
      } else {
        return operand;
      }
    }
  }

  ExpressionSyntax primary(int depth) {
    if (lists_allowed_ && accept("{")) {
      ExpressionSyntax list{.kind = Kind::List};
      while (!accept("}")) {
        if (!list.operands.empty()) {
          expect(",");
          if (accept("}")) break;
        }
        list.operands.push_back(expression(depth + 1));
      }
      return list;
    }
    if (accept("(")) {
      ExpressionSyntax inner = expression(depth + 1);
      expect(")");
      return inner;
    }
    if (peek().is_word("true") || peek().is_word("false"))
      return {.kind = Kind::Number, .number = next().is_word("true") ? 1.0 : 0.0};
    if (peek().kind == Token::Kind::Number) {
      bool integral = true;
      return {.kind = Kind::Number, .number = number(next().text, integral)};
    }
    const std::string word = name(value_wanted_);
    if (!accept("(")) return {.kind = Kind::Name, .text = word};
    ExpressionSyntax call{.kind = Kind::Call, .text = word};
    while (!accept(")")) {
      if (!call.operands.empty()) expect(",");
      call.operands.push_back(expression(depth + 1));
    }
    return call;
  }

  std::string_view source_;
  std::vector<Token> tokens_;
  size_t at_ = 0;
  size_t type_token_ = 0;
  std::vector<size_t> const_tokens_;  ///< Of the declaration being read.
  bool default_row_major_ = false;    ///< Of `#pragma pack_matrix`.
  int expression_parts_ = 0;          ///< Of the state's expression being read.
  bool lists_allowed_ = false;        ///< Braces, as an initialiser has them.
  std::string value_wanted_;          ///< What its operands are, for the reasons of faults.
  std::vector<Edit> edits_;
  EffectSyntax effect_;
};

}  // namespace

std::optional<uint32_t> VariableSyntax::sampler_register_of(bool vertex) const {
  for (const StageRegister& stage : stage_registers) {
    if (stage.vertex == vertex && stage.place.file == 's') return stage.place.number;
  }
  return sampler_register;
}

std::optional<VariableSyntax::ConstantRegister> VariableSyntax::constant_register_of(bool vertex) const {
  for (const StageRegister& stage : stage_registers) {
    if (stage.vertex == vertex && stage.place.file != 's') return stage.place;
  }
  return constant_register;
}

EffectSyntax parse_effect_syntax(std::string_view preprocessed) { return Parser(preprocessed).parse(); }

}  // namespace gfx::effect::hlsl
