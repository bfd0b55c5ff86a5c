#include "platform/gfx/effect/bytecode.h"

#include <fmt/format.h>

#include <mojoshader/mojoshader.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

#include "platform/gfx/texture_stage.h"
#include "platform/text/split.h"

namespace gfx::effect {
namespace {

// The translation is GLSL 1.20, whose stage interface and texture functions are OpenGL's of old; the runtime's is 3.30
// core, so the interface becomes plain variables and the functions their new names.
constexpr std::string_view glsl_profile = MOJOSHADER_PROFILE_GLSL120;
constexpr std::string_view texture_functions = R"(#define texture2D texture
#define texture2DProj textureProj
#define texture2DLod textureLod
#define texture2DProjLod textureProjLod
#define texture2DGradARB textureGrad
#define texture3D texture
#define texture3DLod textureLod
#define textureCube texture
#define textureCubeLod textureLod
#define textureCubeGradARB textureGrad
)";
// What the old interface leaves behind, if a translation uses more of it than its lists name.
constexpr std::string_view old_interface[] = {
    "gl_TexCoord",  "gl_Color",    "gl_SecondaryColor", "gl_FrontColor", "gl_FrontSecondaryColor",
    "gl_FragColor", "gl_FragData", "gl_FogFragCoord",   "gl_PointSize",  "gl_FragDepth",
    "gl_Position"};

struct ParseDeleter {
  void operator()(const MOJOSHADER_parseData* data) const { MOJOSHADER_freeParseData(data); }
};
using Parsed = std::unique_ptr<const MOJOSHADER_parseData, ParseDeleter>;

struct PreshaderDeleter {
  void operator()(const MOJOSHADER_preshader* data) const { MOJOSHADER_freePreshader(data); }
};

/// The bytecode in whole tokens, as the translator reads it.
std::vector<uint32_t> tokens_of(platform::ByteView bytes) {
  std::vector<uint32_t> tokens((bytes.size() + 3) / 4);
  if (!bytes.empty()) std::memcpy(tokens.data(), bytes.data(), bytes.size());
  return tokens;
}

constexpr uint32_t fourcc(std::string_view text) {
  return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
         uint32_t(uint8_t(text[3])) << 24;
}

constexpr uint32_t comment_opcode = 0xFFFE;
constexpr uint32_t comment_length_shift = 16;
constexpr uint32_t comment_length_mask = 0x7FFF;
constexpr uint32_t preshader_block = fourcc("PRES");
constexpr uint32_t preshader_code = fourcc("FXLC");
constexpr uint32_t constant_table = fourcc("CTAB");

/// The kinds of operand that a preshader's instructions take.
enum PreshaderOperand : uint32_t { Literal = 1, Input = 2, Output = 4, Temporary = 7 };
constexpr size_t operand_words = 3;  // How many arrays index it, its kind, its index.

/// Whether the instructions of a preshader's code block (after its four-character code) take only operands of the
/// known kinds, none of them indexed by an array. An instruction counts its inputs; its output follows them.
bool known_operands(std::span<const uint32_t> code) {
  if (code.empty()) return false;
  size_t at = 1;
  for (uint64_t instruction = 0; instruction < code[0]; ++instruction) {
    if (code.size() - at < 2) return false;
    const uint64_t operands = uint64_t{code[at + 1]} + 1;
    at += 2;
    if (operands > (code.size() - at) / operand_words) return false;
    for (uint64_t k = 0; k < operands; ++k, at += operand_words) {
      const uint32_t kind = code[at + 1];
      if (code[at] != 0 || (kind != Literal && kind != Input && kind != Output && kind != Temporary)) return false;
    }
  }
  return true;
}

/// Whether MojoShader reads a preshader's constant table (the whole comment that holds it) without a fault, and finds
/// all its constants in float registers. In a preshader it goes on past a fault of the table and then stops the
/// program; so the table is first read as that of an empty pixel shader, where a fault is only reported.
bool float_constants_only(std::span<const uint32_t> comment) {
  constexpr uint32_t pixel_shader_2 = 0xFFFF0200, end_token = 0x0000FFFF;
  constexpr size_t version_word = 4;  // The comment token, "CTAB", the table's size and its creator come first.
  if (comment.size() <= version_word) return false;
  std::vector<uint32_t> probe{pixel_shader_2};
  probe.insert(probe.end(), comment.begin(), comment.end());
  probe[1 + version_word] = pixel_shader_2;
  probe.push_back(end_token);
  const Parsed parsed(
      MOJOSHADER_parse(glsl_profile.data(), "shader_main", reinterpret_cast<const unsigned char*>(probe.data()),
                       probe.size() * sizeof(uint32_t), nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr));
  if (parsed->error_count > 0) return false;
  return std::all_of(parsed->symbols, parsed->symbols + parsed->symbol_count, [](const MOJOSHADER_symbol& symbol) {
    return symbol.register_set == MOJOSHADER_SYMREGSET_FLOAT4;
  });
}

/// The length of the comment at `at` in tokens, after its own token, or none when no comment begins there.
std::optional<size_t> comment_length(std::span<const uint32_t> tokens, size_t at) {
  if (at >= tokens.size() || (tokens[at] & 0xFFFF) != comment_opcode) return std::nullopt;
  return (tokens[at] >> comment_length_shift) & comment_length_mask;
}

/// MojoShader stops the whole program at an operand of a kind that it does not know, or at a constant table that it
/// cannot read, in a preshader. The preshader's blocks follow its version token at `at`, each a comment; they are read
/// by their own lengths, as MojoShader reads them, also past the end of a comment that holds the preshader.
bool preshader_readable(std::span<const uint32_t> tokens, size_t at) {
  ++at;
  while (const auto length = comment_length(tokens, at)) {
    if (*length < 1 || *length > tokens.size() - at - 1) return false;
    const std::span<const uint32_t> comment = tokens.subspan(at, 1 + *length);
    if (comment[1] == preshader_code && !known_operands(comment.subspan(2))) return false;
    if (comment[1] == constant_table && !float_constants_only(comment)) return false;
    at += comment.size();
  }
  return true;
}

/// Every preshader of a shader's bytecode, in any comment `PRES`, is readable.
bool shader_preshaders_readable(std::span<const uint32_t> tokens) {
  for (size_t at = 0; at + 2 < tokens.size(); ++at) {
    if (comment_length(tokens, at) && tokens[at + 1] == preshader_block && !preshader_readable(tokens, at + 2)) {
      return false;
    }
  }
  return true;
}

std::string first_error(const MOJOSHADER_parseData& parsed) {
  const MOJOSHADER_error& error = parsed.errors[0];
  const char* text = error.error ? error.error : "unknown error";
  return error.error_position >= 0 ? fmt::format("{} (at byte {})", text, error.error_position) : std::string(text);
}

Usage usage_of(MOJOSHADER_usage usage) { return static_cast<Usage>(usage); }

uint8_t components_of(MOJOSHADER_usage usage) {
  return usage == MOJOSHADER_USAGE_FOG || usage == MOJOSHADER_USAGE_POINTSIZE || usage == MOJOSHADER_USAGE_DEPTH ? 1
                                                                                                                 : 4;
}

std::vector<Varying> varyings_of(const MOJOSHADER_attribute* list, int count) {
  std::vector<Varying> varyings;
  for (int i = 0; i < count; ++i) {
    if (!list[i].name) continue;
    varyings.push_back({.usage = usage_of(list[i].usage),
                        .index = static_cast<uint8_t>(std::clamp(list[i].index, 0, 255)),
                        .components = components_of(list[i].usage),
                        .name = list[i].name});
  }
  return varyings;
}

bool names(const std::vector<Varying>& varyings, std::string_view name) {
  return std::ranges::any_of(varyings, [&](const Varying& varying) { return varying.name == name; });
}

/// The size of `uniform TYPE NAME[N];` in the translation, or 0.
uint32_t array_size(std::string_view glsl, std::string_view declaration) {
  const size_t at = glsl.find(declaration);
  if (at == std::string_view::npos) return 0;
  uint32_t size = 0;
  const char* start = glsl.data() + at + declaration.size();
  std::from_chars(start, glsl.data() + glsl.size(), size);
  return size;
}

/// The translation with its own interface declarations taken out, `main` renamed and the texture functions named anew.
/// A pixel shader of model 1 reads its texture coordinates and colours into variables of its own at the start:
/// `vec4 ps_t0 = gl_TexCoord[0];`. Such a variable becomes an input of that usage.
std::optional<Varying> initialised_input(std::string_view line) {
  constexpr std::string_view declaration = "vec4 ";
  const size_t equals = line.find(" = ");
  if (!line.starts_with(declaration) || equals == std::string_view::npos || !line.ends_with(";")) return std::nullopt;
  const std::string name(line.substr(declaration.size(), equals - declaration.size()));
  const std::string_view value = line.substr(equals + 3, line.size() - equals - 4);
  constexpr std::string_view texcoord = "gl_TexCoord[";
  if (value == "gl_Color") return Varying{.usage = Usage::Color, .index = 0, .name = name};
  if (value == "gl_SecondaryColor") return Varying{.usage = Usage::Color, .index = 1, .name = name};
  if (!value.starts_with(texcoord) || !value.ends_with("]")) return std::nullopt;
  uint8_t index = 0;
  const auto [at, error] = std::from_chars(value.data() + texcoord.size(), value.data() + value.size() - 1, index);
  if (error != std::errc{} || at != value.data() + value.size() - 1) return std::nullopt;
  return Varying{.usage = Usage::TexCoord, .index = index, .name = name};
}

/// The translation with its own interface declarations taken out, `main` renamed and the texture functions named
/// anew. The runtime declares the inputs and outputs as plain variables.
std::variant<std::string, std::string> adapted_glsl(std::string_view glsl, Shader& shader) {
  std::string adapted(texture_functions);
  for (std::string_view line : sjis::split(glsl, "\n", sjis::EmptyPieces::Keep)) {
    if (line.starts_with("#version") || line.starts_with("#extension")) continue;
    if (line.starts_with("attribute ") || line.starts_with("varying ")) continue;
    if (line.starts_with("#define ")) {
      const std::string_view rest = line.substr(8);
      const std::string_view name = rest.substr(0, rest.find(' '));
      if (names(shader.inputs, name) || names(shader.outputs, name)) continue;
    }
    if (auto input = initialised_input(line)) {
      if (!names(shader.inputs, input->name)) shader.inputs.push_back(std::move(*input));
      continue;
    }
    if (line.starts_with("void main()")) {
      adapted += "void shader_main()\n";
      continue;
    }
    adapted.append(line).push_back('\n');
  }
  for (std::string_view old : old_interface) {
    if (adapted.find(old) != std::string::npos)
      return std::variant<std::string, std::string>(std::in_place_index<1>,
                                                    fmt::format("it uses {}, which is not translated", old));
  }
  return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(adapted));
}

/// The place of value (row, column) in one element's words.
uint32_t word_at(const Parameter& parameter, uint32_t row, uint32_t column) {
  return parameter.parameter_class == ParameterClass::MatrixColumns ? column * parameter.rows + row
                                                                    : row * parameter.columns + column;
}

/// The vectors of a parameter's registers, in their order, as ranges of its words.
class RegisterLayout {
 public:
  RegisterLayout(int parameter, bool one_value_each) : parameter_(parameter), one_value_each_(one_value_each) {}

  void add(const Parameter& parameter, const MOJOSHADER_symbolTypeInfo& seen, uint32_t offset) {
    const uint32_t element_words = parameter.element_words();
    for (uint32_t element = 0; element < parameter.element_count(); ++element) {
      const uint32_t start = offset + element * element_words;
      if (parameter.parameter_class == ParameterClass::Struct) {
        add_members(parameter, seen, start);
      } else if (parameter.parameter_class != ParameterClass::Object) {
        add_numbers(parameter, seen, start);
      }
    }
  }

  std::vector<WordRange> ranges;

 private:
  void add_members(const Parameter& parameter, const MOJOSHADER_symbolTypeInfo& seen, uint32_t start) {
    uint32_t member_offset = start;
    for (size_t i = 0; i < parameter.members.size(); ++i) {
      const Parameter& member = parameter.members[i];
      const MOJOSHADER_symbolTypeInfo& member_seen =
          i < seen.member_count && seen.members ? seen.members[i].info : seen;
      add(member, member_seen, member_offset);
      member_offset += member.words();
    }
  }

  /// The constant table says how the shader keeps a matrix: its registers are rows or columns whatever the
  /// parameter's own class.
  void add_numbers(const Parameter& parameter, const MOJOSHADER_symbolTypeInfo& seen, uint32_t start) {
    if (one_value_each_) {
      ranges.push_back({parameter_, start, parameter.rows * parameter.columns, 1, 1, 1});
      return;
    }
    const bool columns = seen.parameter_class == MOJOSHADER_SYMCLASS_MATRIX_COLUMNS;
    const uint32_t vectors = columns ? parameter.columns : parameter.rows;
    const uint32_t width = columns ? parameter.rows : parameter.columns;
    const auto at = [&](uint32_t vector, uint32_t value) {
      return columns ? word_at(parameter, value, vector) : word_at(parameter, vector, value);
    };
    const uint32_t vector_stride = vectors > 1 ? at(1, 0) - at(0, 0) : width;
    const uint32_t value_stride = width > 1 ? at(0, 1) - at(0, 0) : 1;
    ranges.push_back({parameter_, start, vectors, static_cast<uint8_t>(width), vector_stride, value_stride});
  }

  int parameter_;
  bool one_value_each_;
};

/// The parameter's registers, cut to those that the symbol holds.
std::vector<WordRange> registers_of(const MOJOSHADER_symbol& symbol, int index, const Description& effect) {
  RegisterLayout layout(index, symbol.register_set == MOJOSHADER_SYMREGSET_BOOL);
  layout.add(effect.parameters[index], symbol.info, 0);
  std::vector<WordRange> kept;
  uint32_t left = symbol.register_count;
  for (WordRange range : layout.ranges) {
    if (left == 0) break;
    range.vectors = std::min(range.vectors, left);
    left -= range.vectors;
    kept.push_back(range);
  }
  return kept;
}

void bind_uniform(Shader& shader, const MOJOSHADER_symbol& symbol, int index, const Description& effect) {
  using Registers = Shader::Registers;
  const auto& files = shader.registers;
  const std::string* file = &files.floats;
  uint32_t count = Registers::span(files.float_count, files.float_registers);
  ValueKind kind = ValueKind::Float;
  if (symbol.register_set == MOJOSHADER_SYMREGSET_INT4) {
    file = &files.ints, count = Registers::span(files.int_count, files.int_registers), kind = ValueKind::Int;
  } else if (symbol.register_set == MOJOSHADER_SYMREGSET_BOOL) {
    file = &files.bools, count = Registers::span(files.bool_count, files.bool_registers), kind = ValueKind::Bool;
  }
  uint32_t element = symbol.register_index;
  for (WordRange range : registers_of(symbol, index, effect)) {
    if (element >= count) break;
    range.vectors = std::min(range.vectors, count - element);
    shader.uniforms.push_back({.source = range, .uniform = *file, .element = element, .kind = kind});
    element += range.vectors;
  }
}

const MOJOSHADER_sampler* sampler_at(const MOJOSHADER_parseData& parsed, uint32_t index) {
  for (int i = 0; i < parsed.sampler_count; ++i) {
    if (parsed.samplers[i].index == static_cast<int>(index)) return &parsed.samplers[i];
  }
  return nullptr;
}

TextureDimension dimension_of(MOJOSHADER_samplerType type) {
  switch (type) {
    case MOJOSHADER_SAMPLER_CUBE: return TextureDimension::Cube;
    case MOJOSHADER_SAMPLER_VOLUME: return TextureDimension::Volume;
    default: return TextureDimension::Flat;
  }
}

/// Every sampler of the translation, with the parameter that the constant table gives it.
void bind_samplers(Shader& shader, const MOJOSHADER_parseData& parsed, const Description& effect,
                   const ParameterLookup& lookup) {
  for (int i = 0; i < parsed.sampler_count; ++i) {
    const MOJOSHADER_sampler& sampler = parsed.samplers[i];
    if (!sampler.name || sampler.index < 0) continue;
    if (static_cast<uint32_t>(sampler.index) >= sampler_registers(shader.stage)) {
      throw std::invalid_argument(fmt::format("it reads sampler s{} of its {} stage, which has no such sampler",
                                              sampler.index, shader.stage == ShaderStage::Vertex ? "vertex" : "pixel"));
    }
    shader.samplers.push_back({.sampler = device_sampler(shader.stage, sampler.index),
                               .uniform = sampler.name,
                               .dimension = dimension_of(sampler.type)});
  }
  for (int i = 0; i < parsed.symbol_count; ++i) {
    const MOJOSHADER_symbol& symbol = parsed.symbols[i];
    if (symbol.register_set != MOJOSHADER_SYMREGSET_SAMPLER || !symbol.name) continue;
    const int index = lookup(symbol.name);
    if (index < 0) continue;
    const Parameter& parameter = effect.parameters[index];
    for (uint32_t k = 0; k < symbol.register_count; ++k) {
      if (!sampler_at(parsed, symbol.register_index + k)) continue;
      const uint32_t device = device_sampler(shader.stage, symbol.register_index + k);
      for (SamplerBinding& binding : shader.samplers) {
        if (binding.sampler != device) continue;
        binding.parameter = ParameterReference{index};
        if (parameter.is_array()) binding.parameter->path.push_back(std::min(k, parameter.elements - 1));
      }
    }
  }
}

std::string_view prefix_of(const Shader& shader) { return shader.stage == ShaderStage::Vertex ? "vs" : "ps"; }

/// The translation keeps only the registers that the shader reads, in the order of its list of uniforms; a register
/// array that the shader indexes stays whole.
void find_register_files(Shader& shader, const MOJOSHADER_parseData& parsed) {
  const std::string prefix(prefix_of(shader));
  auto& files = shader.registers;
  for (int i = 0; i < parsed.uniform_count; ++i) {
    const MOJOSHADER_uniform& uniform = parsed.uniforms[i];
    std::vector<uint32_t>* registers = uniform.type == MOJOSHADER_UNIFORM_INT    ? &files.int_registers
                                       : uniform.type == MOJOSHADER_UNIFORM_BOOL ? &files.bool_registers
                                                                                 : &files.float_registers;
    for (int k = 0; k < std::max(uniform.array_count, 1); ++k) registers->push_back(uniform.index + k);
  }
  files.float_count = static_cast<uint32_t>(files.float_registers.size());
  files.int_count = static_cast<uint32_t>(files.int_registers.size());
  files.bool_count = static_cast<uint32_t>(files.bool_registers.size());
  if (files.float_count) files.floats = prefix + "_uniforms_vec4";
  if (files.int_count) files.ints = prefix + "_uniforms_ivec4";
  if (files.bool_count) files.bools = prefix + "_uniforms_bool";
}

/// The array that the translation declares must have one element for each register it was said to hold.
bool declares(std::string_view glsl, const std::string& file, std::string_view type, uint32_t count) {
  return file.empty() || array_size(glsl, fmt::format("uniform {} {}[", type, file)) == count;
}

// What the runtime holds for a preshader, in values of four a register: as many temporaries as a program could
// sensibly use, and the float constants of a vertex shader of model 3, into which outputs go.
constexpr uint64_t preshader_temp_values = 4 * 1024;
constexpr uint64_t preshader_output_values = 4 * 256;
constexpr uint64_t preshader_input_values = 4 * 65536;

/// Whether an operand of so many values stays within what the runtime holds for its space, so that no index in the
/// file makes it grow without end.
bool within_registers(const Preshader::Operand& operand, uint32_t elements) {
  const uint64_t end = uint64_t{operand.index} + elements;
  switch (operand.space) {
    case Preshader::Space::Temp: return end <= preshader_temp_values;
    case Preshader::Space::Output: return end <= preshader_output_values;
    case Preshader::Space::Input: return end <= preshader_input_values;
    case Preshader::Space::Literal: return true;  // Read only, and 0 beyond the literals.
  }
  return false;
}

std::variant<Preshader, std::string> convert(const MOJOSHADER_preshader& source, const Description& effect,
                                             const ParameterLookup& lookup) {
  Preshader program;
  program.literals.assign(source.literals, source.literals + source.literal_count);
  program.temp_registers =
      static_cast<uint32_t>((std::min<uint64_t>(source.temp_count, preshader_temp_values) + 3) / 4);
  for (unsigned i = 0; i < source.symbol_count; ++i) {
    const MOJOSHADER_symbol& symbol = source.symbols[i];
    const int index = symbol.name ? lookup(symbol.name) : -1;
    if (index < 0) return fmt::format("a preshader takes {}, which is no parameter", symbol.name ? symbol.name : "?");
    uint32_t input = symbol.register_index;
    for (const WordRange& range : registers_of(symbol, index, effect)) {
      program.inputs.push_back({range, input});
      input += range.vectors;
    }
  }
  for (unsigned i = 0; i < source.instruction_count; ++i) {
    const MOJOSHADER_preshaderInstruction& instruction = source.instructions[i];
    if (instruction.opcode == MOJOSHADER_PRESHADEROP_NOP) continue;
    if (instruction.opcode == MOJOSHADER_PRESHADEROP_NOISE ||
        instruction.opcode == MOJOSHADER_PRESHADEROP_NOISE_SCALAR) {
      return std::string("a preshader takes noise, which is not worked out");
    }
    if (instruction.operand_count < 1 || instruction.operand_count > 4 || instruction.element_count < 1 ||
        instruction.element_count > 4) {
      return std::string("a preshader instruction has no sensible operands");
    }
    Preshader::Instruction converted{.op = static_cast<Preshader::Op>(instruction.opcode - 1),
                                     .elements = static_cast<uint8_t>(instruction.element_count)};
    for (unsigned k = 0; k < instruction.operand_count; ++k) {
      const MOJOSHADER_preshaderOperand& operand = instruction.operands[k];
      if (operand.array_register_count > 0)
        return std::string("a preshader indexes an array by a value, which is not read");
      constexpr Preshader::Space spaces[] = {Preshader::Space::Input, Preshader::Space::Output,
                                             Preshader::Space::Literal, Preshader::Space::Temp};
      const Preshader::Operand converted_operand{spaces[std::clamp<int>(operand.type, 0, 3)], operand.index};
      if (!within_registers(converted_operand, converted.elements))
        return std::string("a preshader reaches beyond its registers");
      if (k + 1 == instruction.operand_count) {
        converted.output = converted_operand;
        if (converted_operand.space == Preshader::Space::Output) {
          program.output_registers = std::max(program.output_registers, (operand.index + 3 + converted.elements) / 4);
        }
      } else {
        converted.inputs.push_back(converted_operand);
      }
    }
    program.code.push_back(std::move(converted));
  }
  return program;
}

}  // namespace

std::variant<Shader, std::string> translate_shader(platform::ByteView bytecode, const Description& effect,
                                                   const ParameterLookup& lookup) {
  const std::vector<uint32_t> tokens = tokens_of(bytecode);
  if (!shader_preshaders_readable(tokens))
    return std::string("its preshader takes operands or constants of no known kind");
  const Parsed parsed(MOJOSHADER_parse(glsl_profile.data(), "shader_main",
                                       reinterpret_cast<const unsigned char*>(tokens.data()), bytecode.size(), nullptr,
                                       0, nullptr, 0, nullptr, nullptr, nullptr));
  if (parsed->error_count > 0) return first_error(*parsed);
  if (parsed->shader_type != MOJOSHADER_TYPE_VERTEX && parsed->shader_type != MOJOSHADER_TYPE_PIXEL) {
    return std::string("it is neither a vertex nor a pixel shader");
  }

  Shader shader{.stage = parsed->shader_type == MOJOSHADER_TYPE_VERTEX ? ShaderStage::Vertex : ShaderStage::Pixel,
                .major = static_cast<uint8_t>(parsed->major_ver),
                .minor = static_cast<uint8_t>(parsed->minor_ver)};
  shader.inputs = varyings_of(parsed->attributes, parsed->attribute_count);
  shader.outputs = varyings_of(parsed->outputs, parsed->output_count);
  const std::string_view glsl(parsed->output, parsed->output_len);
  auto adapted = adapted_glsl(glsl, shader);
  if (adapted.index() == 1) return std::get<1>(std::move(adapted));
  shader.glsl = std::get<0>(std::move(adapted));

  find_register_files(shader, *parsed);
  const auto& files = shader.registers;
  if (!declares(glsl, files.floats, "vec4", files.float_count) ||
      !declares(glsl, files.ints, "ivec4", files.int_count) || !declares(glsl, files.bools, "bool", files.bool_count)) {
    return std::string("its constant registers are not laid out as expected");
  }
  for (int i = 0; i < parsed->symbol_count; ++i) {
    const MOJOSHADER_symbol& symbol = parsed->symbols[i];
    if (symbol.register_set == MOJOSHADER_SYMREGSET_SAMPLER || !symbol.name) continue;
    const int index = lookup(symbol.name);
    if (index >= 0) bind_uniform(shader, symbol, index, effect);
  }
  try {
    bind_samplers(shader, *parsed, effect, lookup);
  } catch (const std::invalid_argument& error) {
    return std::string(error.what());
  }
  if (parsed->preshader) {
    auto program = convert(*parsed->preshader, effect, lookup);
    if (auto* error = std::get_if<std::string>(&program)) return *error;
    shader.preshader = std::get<Preshader>(std::move(program));
  }
  return shader;
}

std::variant<Preshader, std::string> translate_preshader(platform::ByteView blob, const Description& effect,
                                                         const ParameterLookup& lookup) {
  const std::vector<uint32_t> tokens = tokens_of(blob);
  if (!preshader_readable(tokens, 0)) return std::string("an expression takes operands or constants of no known kind");
  const std::unique_ptr<const MOJOSHADER_preshader, PreshaderDeleter> parsed(MOJOSHADER_parsePreshader(
      reinterpret_cast<const unsigned char*>(tokens.data()), blob.size(), nullptr, nullptr, nullptr));
  if (!parsed) return std::string("an expression does not read as a preshader");
  return convert(*parsed, effect, lookup);
}

}  // namespace gfx::effect
