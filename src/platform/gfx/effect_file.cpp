/*
 * Reads an effect's text in one forward pass and builds an `EffectFile` from it. `next_statement`
 * puts the next line that holds anything into `line_`, `word` takes words off its front, and the
 * handler that `statement` picks must use the line up, since a remainder is an error. Shader
 * sources wait in two maps by name until a pass copies them, so a shader must stand before the
 * passes that name it. Errors travel as `SyntaxError` up to `parse_effect`, which adds the line
 * number.
 */
#include "platform/gfx/effect_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>

namespace gfx {
namespace {

using Type = EffectFile::Type;
using Shaders = std::map<std::string, std::string, std::less<>>;

// The carriage return counts as a blank, so that files with Windows line ends read the same.
constexpr std::string_view blanks = " \t\r";
constexpr size_t max_bytes = 2048;

struct SyntaxError : std::runtime_error {
  using runtime_error::runtime_error;
};

std::string_view trimmed(std::string_view text) {
  // For a blank text both searches give `npos`: the `min` turns the first into the whole length,
  // and the `+ 1` wraps the second to 0, so the result is empty.
  text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
  return text.substr(0, text.find_last_not_of(blanks) + 1);
}

/// Takes what stands before the first of the separators, and the separator, off the front of a text.
std::string_view take_until(std::string_view& text, std::string_view separators) {
  const std::string_view front = text.substr(0, text.find_first_of(separators));
  text.remove_prefix(std::min(front.size() + 1, text.size()));
  return front;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  int line_number() const { return line_number_; }

  EffectFile parse() {
    if (!next_statement() || word() != "effect" || word() != "1") throw SyntaxError("this is not an effect file");
    while (next_statement()) {
      statement(word());
      if (!line_.empty()) throw SyntaxError(fmt::format("unexpected \"{}\"", line_));
    }
    if (file_.passes.empty()) throw SyntaxError("the effect has no pass");
    return std::move(file_);
  }

 private:
  std::string_view next_line() {
    ++line_number_;
    return take_until(text_, "\n");
  }

  bool next_statement() {
    while (!text_.empty()) {
      const std::string_view line = next_line();
      // Comments are cut here and not in `next_line`, because `code` reads through that too and
      // must keep the shader's own text whole.
      line_ = trimmed(line.substr(0, line.find("//")));
      if (!line_.empty()) return true;
    }
    return false;
  }

  std::string_view word() {
    const std::string_view front = take_until(line_, blanks);
    line_ = trimmed(line_);
    return front;
  }

  std::string name() {
    if (line_.empty()) throw SyntaxError("a name is missing");
    return std::string(word());
  }

  template <class T>
  T choice(std::initializer_list<std::pair<std::string_view, T>> choices) {
    const std::string_view given = word();
    for (const auto& [spelling, value] : choices) {
      if (spelling == given) return value;
    }
    throw SyntaxError(fmt::format("unexpected \"{}\"", given));
  }

  void statement(std::string_view keyword) {
    if (keyword == "parameter") return parameter();
    if (keyword == "varying") return varying();
    if (keyword == "common") return common();
    if (keyword == "vertex") return shader(vertex_shaders_);
    if (keyword == "pixel") return shader(pixel_shaders_);
    if (keyword == "technique") return technique();
    if (keyword == "pass") return pass();
    throw SyntaxError(fmt::format("unknown statement \"{}\"", keyword));
  }

  void varying() { file_.varyings.emplace_back(std::exchange(line_, {})); }
  void common() { file_.common_code += code(); }
  void technique() { technique_ = name(); }

  void parameter() {
    using Kind = std::pair<Type, size_t>;
    const auto [type, size] = choice<Kind>({{"bool", {Type::Bool, 4}},
                                            {"float", {Type::Float, 4}},
                                            {"vector", {Type::Vector, 16}},
                                            {"matrix", {Type::Matrix, 64}},
                                            {"bytes", {Type::Bytes, 0}},
                                            {"texture", {Type::Texture, 0}},
                                            {"cube", {Type::Cube, 0}}});
    EffectFile::Parameter& added = file_.parameters.emplace_back(EffectFile::Parameter{type, name(), size});
    if (type == Type::Bytes) added.size = byte_count();
    if (added.is_texture() && !line_.empty()) added.sampler = sampler();
    // The new parameter is already counted, so the tenth texture passes and the eleventh throws;
    // cubes count too.
    if (std::ranges::count_if(file_.parameters, &EffectFile::Parameter::is_texture) > EffectFile::max_textures) {
      throw SyntaxError("too many textures");
    }
  }

  size_t byte_count() {
    const std::string_view digits = word();
    // Stays 0 when the word does not start with a digit or its number overflows, as `from_chars`
    // then writes nothing, and 0 is refused below.
    size_t count = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (count == 0 || count > max_bytes) throw SyntaxError(fmt::format("a size from 1 to {} is missing", max_bytes));
    return count;
  }

  Sampler sampler() {
    Sampler sampler;
    sampler.set_filter(choice<Filter>({{"point", Filter::Point}, {"linear", Filter::Linear}}));
    sampler.mip_filter = sampler.min_filter;
    sampler.set_address(choice<Address>({{"wrap", Address::Wrap},
                                         {"mirror", Address::Mirror},
                                         {"clamp", Address::Clamp},
                                         {"border", Address::Border}}));
    return sampler;
  }

  /// The compiler's messages count the lines as the file does.
  std::string code() {
    std::string code = fmt::format("#line {}\n", line_number_ + 1);
    while (!text_.empty()) {
      const std::string_view line = next_line();
      if (trimmed(line) == "end") return code;
      code.append(line).push_back('\n');
    }
    throw SyntaxError("\"end\" is missing");
  }

  void shader(Shaders& shaders) {
    // A repeated name replaces the source, but passes read before keep their copy. A vertex and a
    // pixel shader may share a name, as each kind has its own map.
    std::string& source = shaders[name()];
    source = code();
  }

  // Joins the latest technique. After `technique glow`, the line `pass fixed tint` stores an empty
  // vertex shader and the source of the pixel shader `tint`.
  void pass() {
    if (technique_.empty()) throw SyntaxError("a pass needs a technique");
    std::string vertex_shader = chosen(vertex_shaders_);
    file_.passes.push_back({technique_, std::move(vertex_shader), chosen(pixel_shaders_)});
  }

  std::string chosen(const Shaders& shaders) {
    const std::string wanted = name();
    if (wanted == "fixed") return {};
    const auto found = shaders.find(wanted);
    if (found == shaders.end()) throw SyntaxError(fmt::format("there is no shader \"{}\"", wanted));
    return found->second;
  }

  // This and `line_` are views into the caller's text, which must outlive the parser.
  std::string_view text_;
  std::string_view line_;
  int line_number_ = 0;
  EffectFile file_;
  Shaders vertex_shaders_;
  Shaders pixel_shaders_;
  std::string technique_;
};

}  // namespace

std::variant<EffectFile, std::string> parse_effect(std::string_view text) {
  Parser parser(text);
  try {
    return parser.parse();
  } catch (const SyntaxError& error) {
    // The number is that of the last line read, so a missing `end` is reported at the end of the
    // file. Other exceptions, such as a failed allocation, pass through.
    return fmt::format("line {}: {}", parser.line_number(), error.what());
  }
}

}  // namespace gfx
