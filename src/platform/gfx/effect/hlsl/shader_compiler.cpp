#include "platform/gfx/effect/hlsl/shader_compiler.h"

#include <fmt/format.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <spirv_cross_c.h>

#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <sstream>

#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"
#include "platform/gfx/effect/child_process.h"
#include "platform/gfx/effect/hlsl/lexer.h"
#include "platform/gfx/effect/hlsl/source_error.h"
#include "platform/gfx/effect/hlsl/vertex_sampling.h"

namespace gfx::effect::hlsl {
namespace {

// glslang's HLSL takes these as the Direct3D 9 compiler does: sampler2D and tex2D, POSITION and COLOR0.
constexpr auto hlsl_messages =
    static_cast<EShMessages>(EShMsgReadHlsl | EShMsgHlslDX9Compatible | EShMsgHlslLegalization);
constexpr int hlsl_version = 100;
constexpr unsigned glsl_version = 330;

/// The usages by the words of their semantics, ignoring case; the number after the word is the index.
constexpr struct {
  std::string_view word;
  Usage usage;
} usages[] = {
    {"POSITIONT", Usage::PositionT},
    {"POSITION", Usage::Position},
    {"SV_POSITION", Usage::Position},
    {"BLENDWEIGHT", Usage::BlendWeight},
    {"BLENDINDICES", Usage::BlendIndices},
    {"NORMAL", Usage::Normal},
    {"PSIZE", Usage::PointSize},
    {"TEXCOORD", Usage::TexCoord},
    {"TANGENT", Usage::Tangent},
    {"BINORMAL", Usage::Binormal},
    {"TESSFACTOR", Usage::TessFactor},
    {"COLOR", Usage::Color},
    {"SV_TARGET", Usage::Color},
    {"FOG", Usage::Fog},
    {"DEPTH", Usage::Depth},
    {"SAMPLE", Usage::Sample},
    {"VFACE", Usage::Face},
    {"VPOS", Usage::ScreenPosition},
};

std::optional<std::pair<Usage, uint8_t>> usage_of(std::string_view semantic) {
  size_t digits = semantic.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(semantic[digits - 1]))) --digits;
  unsigned index = 0;
  if (digits < semantic.size()) {
    std::from_chars(semantic.data() + digits, semantic.data() + semantic.size(), index);
    if (index > 15) return std::nullopt;
  }
  for (const auto& entry : usages) {
    if (equal_ignoring_case(entry.word, semantic.substr(0, digits)))
      return std::pair{entry.usage, static_cast<uint8_t>(index)};
  }
  return std::nullopt;
}

/// "ERROR: 0:12: 'foo' : undeclared identifier" becomes line 12 and the rest.
SourceError compiler_error(const std::string& log, int last_line) {
  std::istringstream lines(log);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.starts_with("ERROR: ")) continue;
    std::string_view rest = std::string_view(line).substr(7);
    const size_t file_end = rest.find(':');
    int number = 0;
    if (file_end != std::string_view::npos) {
      const auto [end, error] = std::from_chars(rest.data() + file_end + 1, rest.data() + rest.size(), number);
      if (error == std::errc() && *end == ':') rest = std::string_view(end + 1, rest.data() + rest.size());
    }
    while (!rest.empty() && (rest.front() == ' ')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
    return SourceError(number > 0 ? std::min(number, last_line) : last_line, std::string(rest));
  }
  return SourceError(last_line, "the shader does not compile");
}

std::vector<uint32_t> spirv_of(std::string_view hlsl, ShaderStage stage, std::string_view entry) {
  const EShLanguage language = stage == ShaderStage::Vertex ? EShLangVertex : EShLangFragment;
  glslang::TShader shader(language);
  const char* text = hlsl.data();
  const int length = static_cast<int>(hlsl.size());
  shader.setStringsWithLengths(&text, &length, 1);
  const std::string entry_name(entry);
  shader.setEntryPoint(entry_name.c_str());
  shader.setSourceEntryPoint(entry_name.c_str());
  shader.setEnvInput(glslang::EShSourceHlsl, language, glslang::EShClientOpenGL, hlsl_version);
  shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
  shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
  // The semantics come through as decorations, by which the stages' values are named.
  shader.setEnvTargetHlslFunctionality1();
  shader.setAutoMapLocations(true);
  shader.setAutoMapBindings(true);
  const int last_line = static_cast<int>(std::ranges::count(hlsl, '\n')) + 1;
  if (!shader.parse(GetDefaultResources(), hlsl_version, false, hlsl_messages))
    throw compiler_error(shader.getInfoLog(), last_line);
  glslang::TProgram program;
  program.addShader(&shader);
  if (!program.link(hlsl_messages)) throw compiler_error(program.getInfoLog(), last_line);
  const glslang::TIntermediate& parsed = *program.getIntermediate(language);
  if (const auto line = stage == ShaderStage::Vertex ? line_of_sample_beyond_vertex_stage(parsed) : std::nullopt)
    throw SourceError(std::clamp(*line, 1, last_line),
                      "a vertex shader samples textures only at a level that it gives");
  std::vector<uint32_t> spirv;
  glslang::SpvOptions options;
  glslang::GlslangToSpv(*program.getIntermediate(language), spirv, &options);
  return spirv;
}

using Context = std::unique_ptr<std::remove_pointer_t<spvc_context>, decltype(&spvc_context_destroy)>;

class Translator {
 public:
  Translator(ShaderStage stage, int last_line) : stage_(stage), last_line_(last_line) {
    spvc_context context = nullptr;
    if (spvc_context_create(&context) != SPVC_SUCCESS) fail("the shader translator cannot start");
    context_.reset(context);
  }

  CompiledShader translate(const std::vector<uint32_t>& spirv) {
    spvc_parsed_ir ir = nullptr;
    check(spvc_context_parse_spirv(context_.get(), spirv.data(), spirv.size(), &ir));
    check(spvc_context_create_compiler(context_.get(), SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP,
                                       &compiler_));
    set_options();
    check(spvc_compiler_build_combined_image_samplers(compiler_));
    // What the entry point does not reach, the shader neither declares nor reports.
    spvc_set active = nullptr;
    check(spvc_compiler_get_active_interface_variables(compiler_, &active));
    check(spvc_compiler_set_enabled_interface_variables(compiler_, active));
    spvc_resources resources = nullptr;
    check(spvc_compiler_create_shader_resources_for_active_variables(compiler_, &resources, active));
    CompiledShader shader;
    shader.inputs = varyings(resources, SPVC_RESOURCE_TYPE_STAGE_INPUT, "in");
    shader.outputs = varyings(resources, SPVC_RESOURCE_TYPE_STAGE_OUTPUT, "out");
    shader.uniforms = uniforms(resources);
    shader.samplers = samplers(resources);
    const char* glsl = nullptr;
    check(spvc_compiler_compile(compiler_, &glsl));
    shader.glsl = without_interface(glsl);
    return shader;
  }

 private:
  [[noreturn]] void fail(const std::string& reason) const { throw SourceError(last_line_, reason); }

  void check(spvc_result result) const {
    if (result != SPVC_SUCCESS)
      fail(fmt::format("the shader does not translate: {}", spvc_context_get_last_error_string(context_.get())));
  }

  std::string prefix() const { return stage_ == ShaderStage::Vertex ? "fx_vs" : "fx_ps"; }

  void set_options() {
    spvc_compiler_options options = nullptr;
    check(spvc_compiler_create_compiler_options(compiler_, &options));
    spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, glsl_version);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
    // Parameters become plain uniforms, which the runtime sets one by one.
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_EMIT_UNIFORM_BUFFER_AS_PLAIN_UNIFORMS, SPVC_TRUE);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ENABLE_420PACK_EXTENSION, SPVC_FALSE);
    check(spvc_compiler_install_compiler_options(compiler_, options));
  }

  std::span<const spvc_reflected_resource> list(spvc_resources resources, spvc_resource_type type) const {
    const spvc_reflected_resource* list = nullptr;
    size_t count = 0;
    check(spvc_resources_get_resource_list_for_type(resources, type, &list, &count));
    return {list, count};
  }

  std::vector<Varying> varyings(spvc_resources resources, spvc_resource_type type, std::string_view direction) {
    std::vector<Varying> found;
    for (const spvc_reflected_resource& resource : list(resources, type)) {
      const char* semantic = spvc_compiler_get_decoration_string(compiler_, resource.id, SpvDecorationUserSemantic);
      const auto usage = usage_of(semantic ? semantic : "");
      if (!usage)
        fail(fmt::format("the semantic \"{}\" of {} is not one of a shader", semantic ? semantic : "", resource.name));
      const spvc_type value_type = spvc_compiler_get_type_handle(compiler_, resource.type_id);
      if (spvc_type_get_basetype(value_type) != SPVC_BASETYPE_FP32 || spvc_type_get_columns(value_type) != 1 ||
          spvc_type_get_num_array_dimensions(value_type) != 0)
        fail(fmt::format("{} must be a float or a float vector", semantic));
      // The runtime declares every value of more than one component as a vec4.
      const unsigned components = spvc_type_get_vector_size(value_type);
      Varying varying{usage->first, usage->second, static_cast<uint8_t>(components == 1 ? 1 : 4)};
      varying.name = fmt::format("fx_{}_{}{}", direction, semantic_word(usage->first), varying.index);
      for (const Varying& other : found) {
        if (other.name == varying.name) fail(fmt::format("two values have the semantic {}", semantic));
      }
      const std::string own = varying.name + "_value";
      spvc_compiler_set_name(compiler_, resource.id, own.c_str());
      (direction == "in" ? inputs_ : outputs_).push_back({varying.name, own, components});
      found.push_back(std::move(varying));
    }
    return found;
  }

  static std::string_view semantic_word(Usage usage) {
    for (const auto& entry : usages) {
      if (entry.usage == usage) return entry.word;
    }
    return "VALUE";
  }

  std::vector<CompiledShader::Uniform> uniforms(spvc_resources resources) {
    std::vector<CompiledShader::Uniform> found;
    for (const spvc_reflected_resource& block : list(resources, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER)) {
      const std::string instance = prefix();
      spvc_compiler_set_name(compiler_, block.id, instance.c_str());
      spvc_compiler_set_name(compiler_, block.base_type_id, (instance + "_parameters").c_str());
      const spvc_buffer_range* ranges = nullptr;
      size_t count = 0;
      check(spvc_compiler_get_active_buffer_ranges(compiler_, block.id, &ranges, &count));
      for (size_t i = 0; i < count; ++i) {
        const std::string name = spvc_compiler_get_member_name(compiler_, block.base_type_id, ranges[i].index);
        found.push_back({name, instance + "." + name});
      }
    }
    return found;
  }

  std::vector<CompiledShader::Sampler> samplers(spvc_resources resources) {
    std::vector<CompiledShader::Sampler> found;
    for (const spvc_reflected_resource& resource : list(resources, SPVC_RESOURCE_TYPE_SAMPLED_IMAGE)) {
      const spvc_type type = spvc_compiler_get_type_handle(compiler_, resource.type_id);
      TextureDimension dimension = TextureDimension::Flat;
      switch (spvc_type_get_image_dimension(type)) {
        case SpvDimCube: dimension = TextureDimension::Cube; break;
        case SpvDim3D: dimension = TextureDimension::Volume; break;
        default: break;
      }
      CompiledShader::Sampler sampler{resource.name, prefix() + "_" + resource.name, dimension};
      spvc_compiler_set_name(compiler_, resource.id, sampler.glsl.c_str());
      found.push_back(std::move(sampler));
    }
    return found;
  }

  /// The GLSL without its version, with plain variables for its inputs and outputs, and a `shader_main` that fills
  /// them from the runtime's and back.
  std::string without_interface(std::string_view glsl) const {
    std::string out;
    out.reserve(glsl.size() + 1024);
    bool has_main = false;
    while (!glsl.empty()) {
      const size_t end = glsl.find('\n');
      std::string_view line = glsl.substr(0, end);
      glsl.remove_prefix(end == std::string_view::npos ? glsl.size() : end + 1);
      if (line.starts_with("#version")) continue;
      if (line == "void main()") {
        line = "void fx_main()";
        has_main = true;
      }
      if (const std::optional<std::string> own = own_declaration(line)) {
        out += *own;
      } else {
        out += line;
      }
      out += '\n';
    }
    if (!has_main) fail("the translated shader has no main function");
    return out + shader_main();
  }

  /// "vec2 fx_in_TEXCOORD0_value;" for "layout(location = 0) in vec2 fx_in_TEXCOORD0_value;".
  std::optional<std::string> own_declaration(std::string_view line) const {
    constexpr std::string_view space = " \t\v\f\r";
    // Only a declaration of one of the stage's own values, which all end so, is rewritten.
    const size_t last = line.find_last_not_of(space);
    if (last == std::string_view::npos || !line.substr(0, last + 1).ends_with("_value;")) return std::nullopt;
    std::vector<std::string_view> words;
    for (size_t at = line.find_first_not_of(space); at != std::string_view::npos;
         at = line.find_first_not_of(space, at)) {
      const size_t end = std::min(line.find_first_of(space, at), line.size());
      words.push_back(line.substr(at, end - at));
      at = end;
    }
    if (words.size() < 3 || (words[words.size() - 3] != "in" && words[words.size() - 3] != "out")) return std::nullopt;
    for (const auto* list : {&inputs_, &outputs_}) {
      for (const Interface& value : *list) {
        if (words.back().size() == value.own.size() + 1 && words.back().starts_with(value.own))
          return fmt::format("{} {}", words[words.size() - 2], words.back());
      }
    }
    return std::nullopt;
  }

  std::string shader_main() const {
    constexpr std::string_view parts[] = {"", "", ".xy", ".xyz", ""};
    constexpr std::string_view padding[] = {"", "", ", 0.0, 1.0", ", 1.0", ""};
    std::string code = "void shader_main()\n{\n";
    for (const Interface& input : inputs_)
      code += fmt::format("    {} = {}{};\n", input.own, input.runtime, parts[input.components]);
    code += "    fx_main();\n";
    for (const Interface& output : outputs_) {
      const bool padded = output.components == 2 || output.components == 3;
      code += padded ? fmt::format("    {} = vec4({}{});\n", output.runtime, output.own, padding[output.components])
                     : fmt::format("    {} = {};\n", output.runtime, output.own);
    }
    return code + "}\n";
  }

  /// A value of the stage's interface: the runtime's variable and the shader's own.
  struct Interface {
    std::string runtime;
    std::string own;
    unsigned components;
  };

  ShaderStage stage_;
  int last_line_;
  std::vector<Interface> inputs_;
  std::vector<Interface> outputs_;
  Context context_{nullptr, &spvc_context_destroy};
  spvc_compiler compiler_ = nullptr;
};

/// The longest that one entry point may take to compile; the sample's take a few milliseconds each.
constexpr std::chrono::milliseconds compile_time_limit{5'000};
/// The longest that all the compiles of one effect may take together, so that a source of many entry points that each
/// hang stalls its load no longer than a few of them.
constexpr std::chrono::milliseconds effect_time_limit{20'000};
/// The most that an answer of the compiler may hold: far more than the GLSL of any shader of models 2 and 3.
constexpr size_t max_answer_bytes = size_t{16} << 20;

/// How much source and GLSL the process keeps of the compiles it has made, so that an effect loaded again costs neither
/// a child nor a compile: several times what the sample's effects take.
constexpr size_t max_remembered_bytes = size_t{4} << 20;

/// glslang builds the tables of its built-in functions on the first parse for a stage and keeps them for the process,
/// under a lock of its own. Building them here, once and before any child is forked, lets every child start from
/// them at no cost, and glslang's lock is never held at a fork, since no thread of this process parses after this.
void prepare_glslang() {
  static std::once_flag once;
  std::call_once(once, [] {
    glslang::InitializeProcess();
    spirv_of("float4 main(float4 p : POSITION) : POSITION { return p; }", ShaderStage::Vertex, "main");
    spirv_of("float4 main() : COLOR0 { return 1; }", ShaderStage::Pixel, "main");
  });
}

// The answer of a compile, as a child sends it back.

enum class Answer : uint8_t { Shader, Error };

void write_text(platform::ByteWriter& out, std::string_view text) {
  out.write(static_cast<uint32_t>(text.size())).write_bytes(platform::text_bytes(text));
}

std::string read_text(platform::ByteReader& in) {
  return std::string(platform::as_text(in.read_bytes(in.read<uint32_t>())));
}

std::string encoded(const CompiledShader& shader) {
  platform::ByteWriter out;
  out.write(Answer::Shader);
  write_text(out, shader.glsl);
  for (const auto* list : {&shader.inputs, &shader.outputs}) {
    out.write(static_cast<uint32_t>(list->size()));
    for (const Varying& varying : *list) {
      out.write(varying.usage).write(varying.index).write(varying.components);
      write_text(out, varying.name);
    }
  }
  out.write(static_cast<uint32_t>(shader.uniforms.size()));
  for (const CompiledShader::Uniform& uniform : shader.uniforms) {
    write_text(out, uniform.name);
    write_text(out, uniform.glsl);
  }
  out.write(static_cast<uint32_t>(shader.samplers.size()));
  for (const CompiledShader::Sampler& sampler : shader.samplers) {
    write_text(out, sampler.name);
    write_text(out, sampler.glsl);
    out.write(sampler.dimension);
  }
  const platform::Bytes bytes = out.take();
  return std::string(platform::as_text(bytes));
}

std::string encoded(const SourceError& error) {
  platform::ByteWriter out;
  out.write(Answer::Error).write(static_cast<int32_t>(error.line));
  write_text(out, error.what());
  const platform::Bytes bytes = out.take();
  return std::string(platform::as_text(bytes));
}

[[noreturn]] void malformed() { throw platform::MalformedData("malformed"); }

/// The answer, which came from another process: every count is checked against the bytes that hold it, and every
/// value against what a compile can give.
CompiledShader decoded(std::string_view answer, int last_line) {
  platform::ByteReader in(platform::text_bytes(answer));
  const auto kind = in.read<Answer>();
  if (kind == Answer::Error) {
    const int32_t line = in.read<int32_t>();
    std::string reason = read_text(in);
    if (line < 1 || line > last_line || !in.at_end()) malformed();
    throw SourceError(line, reason);
  }
  if (kind != Answer::Shader) malformed();
  CompiledShader shader;
  shader.glsl = read_text(in);
  for (auto* list : {&shader.inputs, &shader.outputs}) {
    for (uint32_t count = in.read<uint32_t>(); count > 0; --count) {
      Varying varying{in.read<Usage>(), in.read<uint8_t>(), in.read<uint8_t>()};
      varying.name = read_text(in);
      const bool known =
          std::ranges::find(usages, varying.usage, [](const auto& entry) { return entry.usage; }) != std::end(usages);
      if (!known || varying.index > 15 || varying.components < 1 || varying.components > 4) malformed();
      list->push_back(std::move(varying));
    }
  }
  for (uint32_t count = in.read<uint32_t>(); count > 0; --count) {
    std::string name = read_text(in);
    shader.uniforms.push_back({std::move(name), read_text(in)});
  }
  for (uint32_t count = in.read<uint32_t>(); count > 0; --count) {
    std::string name = read_text(in);
    std::string glsl = read_text(in);
    const auto dimension = in.read<TextureDimension>();
    if (dimension > TextureDimension::Volume) malformed();
    shader.samplers.push_back({std::move(name), std::move(glsl), dimension});
  }
  if (!in.at_end()) malformed();
  return shader;
}

CompiledShader compile_here(std::string_view hlsl, ShaderStage stage, std::string_view entry) {
  const int last_line = static_cast<int>(std::ranges::count(hlsl, '\n')) + 1;
  return Translator(stage, last_line).translate(spirv_of(hlsl, stage, entry));
}

/// What the child does with a request: the stage, the entry point and the HLSL.
std::string serve(std::string_view request) {
  platform::ByteReader in(platform::text_bytes(request));
  const auto stage = in.read<ShaderStage>();
  const std::string entry = read_text(in);
  const std::string hlsl = read_text(in);
  try {
    return encoded(compile_here(hlsl, stage, entry));
  } catch (const SourceError& error) {
    return encoded(error);
  }
}

}  // namespace

/// The compiles made, by their requests.
class Remembered {
 public:
  std::optional<CompiledShader> find(std::string_view request) {
    const std::lock_guard lock(lock_);
    const auto found = shaders_.find(request);
    if (found == shaders_.end()) return std::nullopt;
    return found->second;
  }

  void add(std::string_view request, const CompiledShader& shader) {
    const std::lock_guard lock(lock_);
    const size_t size = request.size() + shader.glsl.size();
    if (bytes_ + size > max_remembered_bytes) return;
    if (shaders_.emplace(request, shader).second) bytes_ += size;
  }

 private:
  std::mutex lock_;
  std::map<std::string, CompiledShader, std::less<>> shaders_;
  size_t bytes_ = 0;
};

Remembered& remembered() {
  static Remembered remembered;
  return remembered;
}

// glslang crashes on some sources that it should refuse, and a library that crashes on some input may hang on other
// input. The entry points are therefore compiled in a child process, which this one waits for within a time limit.
// One child serves all the entry points of an effect, since a fork of a process of the game's size costs more than
// most compiles; a child of its own for each effect keeps what a hostile source may have done to the compiler's
// memory away from the next effect.
ShaderCompiler::ShaderCompiler() : child_(serve), time_left_(effect_time_limit) { prepare_glslang(); }

CompiledShader ShaderCompiler::compile(std::string_view hlsl, ShaderStage stage, std::string_view entry) {
  // The effect's time runs from here, so that cutting a huge source down to what an entry point reaches counts too.
  const auto started = std::chrono::steady_clock::now();
  const auto spent = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  };
  const int last_line = static_cast<int>(std::ranges::count(hlsl, '\n')) + 1;
  platform::ByteWriter request;
  request.write(stage);
  write_text(request, entry);
  write_text(request, whole_source_compiled_ ? reached_.of(hlsl, entry) : std::string(hlsl));
  const platform::Bytes bytes = request.take();
  const std::string_view asked = platform::as_text(bytes);
  if (std::optional<CompiledShader> known = remembered().find(asked)) {
    time_left_ -= spent();
    whole_source_compiled_ = true;
    return std::move(*known);
  }
  if (time_left_ - spent() <= std::chrono::milliseconds::zero()) {
    time_left_ = std::chrono::milliseconds::zero();
    throw SourceError(last_line, fmt::format("the shader compiler took more than {} s for the effect",
                                             effect_time_limit.count() / 1000));
  }
  const ChildOutput output = child_.ask(asked, std::min(compile_time_limit, time_left_ - spent()), max_answer_bytes);
  time_left_ -= spent();
  if (!output.failure.empty()) throw SourceError(last_line, "the shader compiler " + output.failure);
  CompiledShader shader;
  try {
    shader = decoded(output.bytes, last_line);
  } catch (const platform::MalformedData&) {
    child_.discard();
    throw SourceError(last_line, "the shader compiler gave a malformed answer");
  }
  remembered().add(asked, shader);
  whole_source_compiled_ = true;
  return shader;
}

}  // namespace gfx::effect::hlsl
