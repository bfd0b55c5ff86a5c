#include "platform/gfx/effect/hlsl/assembly.h"

#include <fmt/format.h>

#include <mojoshader/mojoshader.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "platform/gfx/effect/bytecode.h"
#include "platform/gfx/effect/child_process.h"
#include "platform/gfx/effect/hlsl/lexer.h"
#include "platform/gfx/effect/hlsl/parameters.h"
#include "platform/gfx/effect/hlsl/preprocessor.h"
#include "platform/gfx/effect/hlsl/source_error.h"

namespace gfx::effect::hlsl {
namespace {

/// As long as a compiled effect's translation may take, and all of an effect's assemblies together as long as its
/// compiles.
constexpr std::chrono::milliseconds assembly_time_limit{5'000};
constexpr std::chrono::milliseconds effect_time_limit{20'000};
/// The most that the child says: why the shader does not assemble or translate.
constexpr size_t max_answer_bytes = 64 * 1024;

struct ParseDeleter {
  void operator()(const MOJOSHADER_parseData* data) const { MOJOSHADER_freeParseData(data); }
};
using Parsed = std::unique_ptr<const MOJOSHADER_parseData, ParseDeleter>;

/// The constant table that the assembler writes: a symbol for each global placed for the stage. Member types are
/// kept here for as long as the symbols point at them.
class ConstantTable {
 public:
  ConstantTable(const Description& effect, const std::vector<const VariableSyntax*>& globals, ShaderStage stage) {
    const bool vertex = stage == ShaderStage::Vertex;
    for (size_t i = 0; i < effect.parameters.size() && i < globals.size(); ++i) {
      const Parameter& parameter = effect.parameters[i];
      if (const auto sampler = globals[i]->sampler_register_of(vertex);
          sampler && parameter.type >= ParameterType::Sampler && parameter.type <= ParameterType::SamplerCube) {
        add(parameter, MOJOSHADER_SYMREGSET_SAMPLER, *sampler, parameter.element_count());
      } else if (const auto place = globals[i]->constant_register_of(vertex);
                 place && parameter.parameter_class != ParameterClass::Object) {
        const auto set = place->file == 'b'   ? MOJOSHADER_SYMREGSET_BOOL
                         : place->file == 'i' ? MOJOSHADER_SYMREGSET_INT4
                                              : MOJOSHADER_SYMREGSET_FLOAT4;
        add(parameter, set, place->number, constant_registers(parameter));
      }
    }
  }

  const std::vector<MOJOSHADER_symbol>& symbols() const { return symbols_; }

 private:
  void add(const Parameter& parameter, MOJOSHADER_symbolRegisterSet set, uint32_t first, uint32_t count) {
    symbols_.push_back({.name = parameter.name.c_str(),
                        .register_set = set,
                        .register_index = first,
                        .register_count = count,
                        .info = type_of(parameter)});
  }

  MOJOSHADER_symbolTypeInfo type_of(const Parameter& parameter) {
    MOJOSHADER_symbolTypeInfo info{.parameter_class = static_cast<MOJOSHADER_symbolClass>(parameter.parameter_class),
                                   .parameter_type = static_cast<MOJOSHADER_symbolType>(parameter.type),
                                   .rows = parameter.rows,
                                   .columns = parameter.columns,
                                   .elements = parameter.elements,
                                   .member_count = static_cast<unsigned>(parameter.members.size()),
                                   .members = nullptr};
    if (parameter.members.empty()) return info;
    std::vector<MOJOSHADER_symbolStructMember>& members = members_.emplace_back();
    for (const Parameter& member : parameter.members) members.push_back({member.name.c_str(), type_of(member)});
    info.members = members.data();
    return info;
  }

  std::vector<MOJOSHADER_symbol> symbols_;
  std::deque<std::vector<MOJOSHADER_symbolStructMember>> members_;
};

// Tokens of Direct3D 9 shader bytecode.
constexpr uint32_t pixel_shader_3 = 0xFFFF0300;
constexpr uint32_t end_token = 0x0000FFFF;
constexpr uint32_t opcode_mask = 0xFFFF;
constexpr uint32_t comment_opcode = 0xFFFE;
constexpr uint32_t declaration_opcode = 0x1F;
constexpr uint32_t declaration_flag = 0x80000000;
constexpr uint32_t input_register_type = 1;
constexpr uint32_t register_number_mask = 0x7FF;

uint32_t register_type(uint32_t token) { return ((token >> 28) & 7) | ((token >> 8) & 0x18); }

/// `dcl_texcoord2` as a declaration's usage token, or none for another word. Usage names are Direct3D's, in its order.
std::optional<uint32_t> declared_usage(std::string_view word) {
  constexpr std::string_view usages[] = {"position", "blendweight", "blendindices", "normal",     "psize",
                                         "texcoord", "tangent",     "binormal",     "tessfactor", "positiont",
                                         "color",    "fog",         "depth",        "sample"};
  constexpr std::string_view prefix = "dcl_";
  if (word.size() <= prefix.size() || !equal_ignoring_case(word.substr(0, prefix.size()), prefix)) return std::nullopt;
  word.remove_prefix(prefix.size());
  word = word.substr(0, word.find('_'));  // without `_centroid` or `_pp`
  const size_t digits = word.find_last_not_of("0123456789") + 1;
  uint32_t index = 0;
  std::from_chars(word.data() + digits, word.data() + word.size(), index);
  const std::string_view name = word.substr(0, digits);
  const auto usage =
      std::ranges::find_if(usages, [&](std::string_view known) { return equal_ignoring_case(name, known); });
  if (usage == std::end(usages) || index >= 16) return std::nullopt;
  return declaration_flag | index << 16 | static_cast<uint32_t>(usage - std::begin(usages));
}

/// The text without its comments, which run from `;` to the end of the line: the preprocessor took out the others.
std::string without_comments(std::string_view text) {
  std::string kept(text);
  for (size_t at = kept.find(';'); at != std::string::npos; at = kept.find(';', at)) {
    const size_t end = std::min(kept.find('\n', at), kept.size());
    std::fill(kept.begin() + static_cast<std::ptrdiff_t>(at), kept.begin() + static_cast<std::ptrdiff_t>(end), ' ');
    at = end;
  }
  return kept;
}

/// The usages that `dcl_USAGEn vN` gives the input registers of a pixel shader of model 3, by register.
std::map<uint32_t, uint32_t> pixel_input_usages(std::string_view assembly) {
  const std::string kept = without_comments(assembly);
  const std::string_view text = kept;
  std::map<uint32_t, uint32_t> usages;
  std::optional<uint32_t> pending;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(" \t\r\n,", at);
    if (start == std::string_view::npos) break;
    at = std::min(text.find_first_of(" \t\r\n,", start), text.size());
    const std::string_view word = text.substr(start, at - start);
    if (pending && word.size() > 1 && (word[0] == 'v' || word[0] == 'V')) {
      uint32_t number = 0;
      const auto [end, error] = std::from_chars(word.data() + 1, word.data() + word.size(), number);
      if (error == std::errc() && (end == word.data() + word.size() || *end == '.')) usages[number] = *pending;
    }
    pending = declared_usage(word);
  }
  return usages;
}

/// The assembler writes no usage into the declarations of a pixel shader's inputs, where those of model 3 need one
/// to meet the vertex shader's outputs: each takes the usage that its text declares.
void declare_pixel_input_usages(std::vector<uint32_t>& tokens, std::string_view text) {
  if (tokens.empty() || tokens[0] != pixel_shader_3) return;
  const std::map<uint32_t, uint32_t> usages = pixel_input_usages(text);
  for (size_t at = 1; at < tokens.size() && tokens[at] != end_token;) {
    const uint32_t opcode = tokens[at] & opcode_mask;
    const size_t length = opcode == comment_opcode ? (tokens[at] >> 16) & 0x7FFF : (tokens[at] >> 24) & 0xF;
    if (opcode == declaration_opcode && length >= 2 && at + 2 < tokens.size() &&
        register_type(tokens[at + 2]) == input_register_type) {
      const auto usage = usages.find(tokens[at + 2] & register_number_mask);
      if (usage != usages.end()) tokens[at + 1] = usage->second;
    }
    at += 1 + length;
  }
}

/// The shader, or else a fault at a line counted from the `{`, 0 for none.
struct Outcome {
  Shader shader;
  int line = 0;
  std::string fault;
};

int lines_of(std::string_view text) { return static_cast<int>(std::ranges::count(text, '\n')) + 1; }

// The assembler runs a preprocessor of its own, which meets a directive only where a macro of the source spells one.
// An `#include` fails there as it does in the source, rather than read a file of the machine.

/// The file that the assembly last tried to include on this thread, as it spelled it: the assembler hands its
/// callbacks no data of the caller's.
thread_local std::string refused_include;

int MOJOSHADERCALL refuse_include(MOJOSHADER_includeType type, const char* name, const char*, const char**,
                                  unsigned int*, MOJOSHADER_malloc, MOJOSHADER_free, void*) {
  const std::string_view file = name ? name : "";
  refused_include = type == MOJOSHADER_INCLUDETYPE_SYSTEM ? fmt::format("<{}>", file) : fmt::format("\"{}\"", file);
  return 0;
}

void MOJOSHADERCALL close_nothing(const char*, MOJOSHADER_malloc, MOJOSHADER_free, void*) {}

/// The assembler's first complaint, at its line of the text; at the first line where `#line` spelled by a macro
/// put it beyond the text.
Outcome fault_of(const MOJOSHADER_parseData& assembled, std::string_view text) {
  const MOJOSHADER_error& error = assembled.errors[0];
  const int line = error.error_position >= 1 && error.error_position <= lines_of(text) ? error.error_position : 1;
  if (!refused_include.empty()) return {{}, line, include_refused(refused_include)};
  return {{}, line, error.error ? error.error : "the assembly is wrong"};
}

Outcome assemble_and_translate(const AssemblySyntax& assembly, ShaderStage stage, const Description& effect,
                               const ConstantTable& table) {
  const std::vector<MOJOSHADER_symbol>& symbols = table.symbols();
  refused_include.clear();
  const Parsed assembled(MOJOSHADER_assemble("asm", assembly.text.data(), assembly.text.size(), nullptr, 0,
                                             symbols.data(), symbols.size(), nullptr, 0, refuse_include, close_nothing,
                                             nullptr, nullptr, nullptr));
  if (assembled->error_count > 0) return fault_of(*assembled, assembly.text);
  std::vector<uint32_t> tokens(static_cast<size_t>(assembled->output_len) / sizeof(uint32_t));
  std::memcpy(tokens.data(), assembled->output, tokens.size() * sizeof(uint32_t));
  declare_pixel_input_usages(tokens, assembly.text);
  const platform::ByteView bytecode(reinterpret_cast<const uint8_t*>(tokens.data()), tokens.size() * sizeof(uint32_t));
  const auto lookup = [&](std::string_view name) {
    for (size_t i = 0; i < effect.parameters.size(); ++i) {
      if (effect.parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
  };
  auto translated = translate_shader(bytecode, effect, lookup);
  if (auto* fault = std::get_if<std::string>(&translated)) return {{}, 1, "the shader does not translate: " + *fault};
  Shader& shader = std::get<Shader>(translated);
  if (shader.stage != stage) return {{}, 1, "the assembly is a shader of the other stage"};
  return {std::move(shader)};
}

/// What the child answers: nothing for a shader that got through, else the line and the fault.
std::string answer_of(const Outcome& outcome) {
  return outcome.fault.empty() ? std::string() : fmt::format("{}\n{}", outcome.line, outcome.fault);
}

/// A fault as the child answered it, checked, since it came from another process; none for a malformed answer.
std::optional<Outcome> answered_fault(std::string_view answer, std::string_view text) {
  const size_t end = answer.find('\n');
  if (end == std::string_view::npos || end + 1 == answer.size()) return std::nullopt;
  int line = 0;
  const auto [at, error] = std::from_chars(answer.data(), answer.data() + end, line);
  if (error != std::errc() || at != answer.data() + end || line < 1 || line > lines_of(text)) return std::nullopt;
  return Outcome{{}, line, std::string(answer.substr(end + 1))};
}

}  // namespace

Assembler::Assembler() : time_left_(effect_time_limit) {}

Shader Assembler::assemble(const AssemblySyntax& assembly, ShaderStage stage, const Description& effect,
                           const std::vector<const VariableSyntax*>& globals) {
  if (time_left_ <= std::chrono::milliseconds::zero())
    throw SourceError(assembly.line, fmt::format("the shader assembler took more than {} s for the effect",
                                                 effect_time_limit.count() / 1000));
  const ConstantTable table(effect, globals, stage);
  // The assembler and the translator may crash or hang on some text, as on some bytecode: they meet it in a child
  // first, and here only once it got through.
  ChildProcess child(
      [&](std::string_view) { return answer_of(assemble_and_translate(assembly, stage, effect, table)); });
  const auto started = std::chrono::steady_clock::now();
  const ChildOutput trial = child.ask({}, std::min(assembly_time_limit, time_left_), max_answer_bytes);
  time_left_ -= std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  if (!trial.failure.empty()) throw SourceError(assembly.line, "the shader assembler " + trial.failure);
  std::optional<Outcome> outcome;
  if (trial.bytes.empty()) {
    outcome = assemble_and_translate(assembly, stage, effect, table);
  } else {
    outcome = answered_fault(trial.bytes, assembly.text);
    if (!outcome) throw SourceError(assembly.line, "the shader assembler gave a malformed answer");
  }
  if (!outcome->fault.empty()) throw SourceError(assembly.line + outcome->line - 1, outcome->fault);
  return std::move(outcome->shader);
}

}  // namespace gfx::effect::hlsl
