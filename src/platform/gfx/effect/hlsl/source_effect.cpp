#include "platform/gfx/effect/hlsl/source_effect.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "platform/gfx/effect/hlsl/assembly.h"
#include "platform/gfx/effect/hlsl/entry_point.h"
#include "platform/gfx/effect/hlsl/lexer.h"
#include "platform/gfx/effect/hlsl/parameters.h"
#include "platform/gfx/effect/hlsl/preprocessor.h"
#include "platform/gfx/effect/hlsl/shader_compiler.h"
#include "platform/gfx/effect/hlsl/state_expression.h"
#include "platform/gfx/effect/hlsl/state_names.h"
#include "platform/gfx/effect/hlsl/syntax.h"
#include "platform/gfx/effect/preshader_run.h"

namespace gfx::effect::hlsl {
namespace {

// The words of all parameters and annotations together: 4 MB, some hundred times what a shader model 3 effect
// can feed its shaders.
constexpr uint64_t max_effect_words = 1 << 20;

struct Profile {
  ShaderStage stage;
  uint8_t major;
  uint8_t minor;
};

std::optional<Profile> profile_of(std::string_view name) {
  constexpr struct {
    std::string_view name;
    Profile profile;
  } profiles[] = {
      {"vs_1_1", {ShaderStage::Vertex, 1, 1}}, {"vs_2_0", {ShaderStage::Vertex, 2, 0}},
      {"vs_2_a", {ShaderStage::Vertex, 2, 0}}, {"vs_2_sw", {ShaderStage::Vertex, 2, 0}},
      {"vs_3_0", {ShaderStage::Vertex, 3, 0}}, {"vs_3_sw", {ShaderStage::Vertex, 3, 0}},
      {"ps_2_0", {ShaderStage::Pixel, 2, 0}},  {"ps_2_a", {ShaderStage::Pixel, 2, 0}},
      {"ps_2_b", {ShaderStage::Pixel, 2, 0}},  {"ps_2_sw", {ShaderStage::Pixel, 2, 0}},
      {"ps_3_0", {ShaderStage::Pixel, 3, 0}},  {"ps_3_sw", {ShaderStage::Pixel, 3, 0}},
      {"ps_1_1", {ShaderStage::Pixel, 1, 1}},  {"ps_1_2", {ShaderStage::Pixel, 1, 2}},
      {"ps_1_3", {ShaderStage::Pixel, 1, 3}},  {"ps_1_4", {ShaderStage::Pixel, 1, 4}},
  };
  for (const auto& entry : profiles) {
    if (equal_ignoring_case(entry.name, name)) return entry.profile;
  }
  return std::nullopt;
}

class Reader {
 public:
  Reader(std::string_view source, LineNumbers& lines)
      : syntax_(parse_effect_syntax(preprocess(source, &lines))),
        source_lines_(static_cast<int>(std::ranges::count(syntax_.hlsl, '\n')) + 1) {
    for (const StructSyntax& structure : syntax_.structs) structs_[structure.name] = &structure;
    work_out_constants();
  }

  Description read() {
    // HLSL declares a global once; the HLSL compiler fails with a crash on some that are declared again.
    std::set<std::string_view> declared;
    for (const VariableSyntax& variable : syntax_.variables) {
      if (!declared.insert(variable.name).second)
        throw SourceError(variable.line, fmt::format("{} is declared twice", variable.name));
    }
    for (const VariableSyntax& variable : syntax_.variables) {
      if (!variable.is_static) add_parameter(variable);
    }
    for (const auto& [index, assembly, stage] : assemblies_)
      description_.shaders[index] = assembler_.assemble(*assembly, stage, description_, syntax_of_);
    for (const TechniqueSyntax& technique : syntax_.techniques) add_technique(technique);
    return std::move(description_);
  }

 private:
  // Parameters.

  void add_parameter(const VariableSyntax& variable) {
    const uint64_t words_before = words_left_;
    Parameter parameter = make_parameter(variable, structs_, words_left_);
    if (const auto* expression = std::get_if<ExpressionSyntax>(&variable.initialiser.value)) {
      check_constant(*expression, variable);
      VariableSyntax evaluated = variable;
      try {
        evaluated.initialiser = Value{worked_out(*expression, parameter, variable.line)};
      } catch (const SourceError& error) {
        throw SourceError(error.line,
                          fmt::format("the initial value of {} cannot be worked out: {}", variable.name, error.what()));
      }
      words_left_ = words_before;
      parameter = make_parameter(evaluated, structs_, words_left_);
    }
    check_registers(variable, parameter);
    syntax_of_.push_back(&variable);
    const auto* initialiser = &variable.initialiser.value;
    if (const auto* block = std::get_if<SamplerStateSyntax>(initialiser)) {
      if (!is_sampler(parameter.type)) throw SourceError(variable.line, fmt::format("{} is no sampler", variable.name));
      Parameter::Sampler sampler;
      for (const AssignmentSyntax& state : block->states) sampler.states.push_back(assignment(state, true));
      for (auto& object : parameter.objects) object = sampler;
    } else if (std::holds_alternative<CompileSyntax>(*initialiser) ||
               std::holds_alternative<AssemblySyntax>(*initialiser) ||
               std::holds_alternative<ShaderListSyntax>(*initialiser) ||
               (std::holds_alternative<NullSyntax>(*initialiser) && shader_stage(parameter.type))) {
      shader_objects(variable, parameter);
    }
    description_.parameters.push_back(std::move(parameter));
  }

  /// The shaders of a shader parameter: one for all its elements, or a list with one for each. A shader in
  /// assembly is assembled once all the globals that it may read are known.
  void shader_objects(const VariableSyntax& variable, Parameter& parameter) {
    const std::optional<ShaderStage> stage = shader_stage(parameter.type);
    if (!stage) throw SourceError(variable.line, fmt::format("{} is no shader", variable.name));
    const auto object_of = [&](const Value& value) -> Parameter::Object {
      if (const auto* compile = std::get_if<CompileSyntax>(&value.value))
        return Parameter::ShaderObject{shader(*compile, *stage)};
      if (const auto* assembly = std::get_if<AssemblySyntax>(&value.value))
        return Parameter::ShaderObject{later_assembled(*assembly, *stage)};
      if (std::holds_alternative<NullSyntax>(value.value)) return Parameter::ShaderObject{};
      throw SourceError(variable.line, fmt::format("{} is given what is no shader", variable.name));
    };
    const auto* list = std::get_if<ShaderListSyntax>(&variable.initialiser.value);
    if (!list) {
      const Parameter::Object object = object_of(variable.initialiser);
      for (auto& each : parameter.objects) each = object;
      return;
    }
    if (list->shaders.size() != parameter.objects.size() || !parameter.is_array())
      throw SourceError(variable.line, fmt::format("{} shaders where {} has {}", list->shaders.size(), variable.name,
                                                   parameter.is_array() ? parameter.elements : 0));
    for (size_t i = 0; i < list->shaders.size(); ++i) parameter.objects[i] = object_of(list->shaders[i]);
  }

  /// A parameter that `register(cN)`, `bN` or `iN` places must fit in the registers from there on, a structure's
  /// members one after the other; a structure takes no sampler register.
  static void check_registers(const VariableSyntax& variable, const Parameter& parameter) {
    bool sampler_placed = variable.sampler_register.has_value();
    std::vector<VariableSyntax::ConstantRegister> places;
    if (variable.constant_register) places.push_back(*variable.constant_register);
    for (const VariableSyntax::StageRegister& stage : variable.stage_registers) {
      if (stage.place.file == 's') {
        sampler_placed = true;
      } else {
        places.push_back(stage.place);
      }
    }
    if (sampler_placed && parameter.parameter_class == ParameterClass::Struct)
      throw SourceError(variable.line,
                        fmt::format("{} is a structure, which no sampler register holds", variable.name));
    for (const VariableSyntax::ConstantRegister& place : places) {
      // Vertex shaders of model 3 have 256 float registers, and both stages 16 each of integers and bools.
      const uint64_t registers = place.file == 'c' ? 256 : 16;
      if (place.number + uint64_t{constant_registers(parameter)} > registers)
        throw SourceError(variable.line, fmt::format("{} does not fit in the registers from {}{}", variable.name,
                                                     place.file, place.number));
    }
  }

  /// A parameter's initial value is built with the effect, so it may name static constants but no other globals,
  /// whose values the application sets or the shaders compute.
  void check_constant(const ExpressionSyntax& expression, const VariableSyntax& variable) const {
    if (expression.kind == ExpressionSyntax::Kind::Name && !static_constant(expression.text) &&
        std::ranges::find(syntax_.variables, expression.text, &VariableSyntax::name) != syntax_.variables.end())
      throw SourceError(variable.line, fmt::format("the initial value of {} names {}, whose value is not known "
                                                   "when the effect is built",
                                                   variable.name, expression.text));
    for (const ExpressionSyntax& operand : expression.operands) check_constant(operand, variable);
  }

  /// The numbers of an initialiser of numbers and static constants, as the effect compiler works them out: a
  /// scalar stands for every value of a vector or matrix, and a vector gives a shorter one its first values. Braces
  /// hold as many values as the parameter, as they do when they hold numbers only.
  Value::Numbers worked_out(const ExpressionSyntax& expression, const Parameter& parameter, int line) {
    Value::Numbers numbers{initial_value(expression, constants_only(), line, values_to_work_out_), false};
    const bool numeric = parameter.parameter_class != ParameterClass::Struct &&
                         parameter.parameter_class != ParameterClass::Object && !parameter.is_array();
    if (!numeric) return numbers;
    const uint32_t wanted = parameter.rows * parameter.columns;
    if (numbers.values.size() == 1) numbers.values.assign(wanted, numbers.values[0]);
    if (parameter.rows == 1 && numbers.values.size() > wanted && expression.kind != ExpressionSyntax::Kind::List)
      numbers.values.resize(wanted);
    if (numbers.values.size() != wanted)
      throw SourceError(line, fmt::format("{} values where {} are wanted", numbers.values.size(), wanted));
    return numbers;
  }

  /// Names of static constants, and no others.
  ExpressionNames constants_only() const {
    return {.constant = [this](std::string_view name) { return static_constant(name); },
            .word = [](std::string_view) { return std::optional<uint32_t>(); }};
  }

  const std::vector<double>* static_constant(std::string_view name) const {
    const auto found = constants_.find(name);
    return found != constants_.end() ? &found->second : nullptr;
  }

  /// The values of the static constants, in their order, so that each may name those before it. One whose value
  /// cannot be worked out has none.
  void work_out_constants() {
    for (const VariableSyntax& variable : syntax_.variables) {
      if (!variable.is_static || !variable.is_const) continue;
      if (const auto* numbers = std::get_if<Value::Numbers>(&variable.initialiser.value)) {
        std::vector<double>& values = constants_[variable.name] = numbers->values;
        try {
          // A scalar stands for every value of a vector or a matrix.
          uint64_t scratch = max_effect_words;
          const Parameter shape = make_parameter(variable, structs_, scratch);
          if (values.size() == 1 && !shape.is_array() && shape.parameter_class != ParameterClass::Struct &&
              shape.parameter_class != ParameterClass::Object)
            values.assign(shape.rows * shape.columns, values[0]);
        } catch (const SourceError&) {
        }
      } else if (const auto* expression = std::get_if<ExpressionSyntax>(&variable.initialiser.value)) {
        try {
          uint64_t scratch = max_effect_words;
          const Parameter shape = make_parameter(variable, structs_, scratch);
          constants_[variable.name] = worked_out(*expression, shape, variable.line).values;
        } catch (const SourceError&) {
          // Of a type that the effect does not hold, such as a structure of the HLSL's own, or of a value that the
          // shaders compute: it stays the HLSL's alone.
        }
      }
    }
  }

  static std::optional<ShaderStage> shader_stage(ParameterType type) {
    if (type == ParameterType::VertexShader) return ShaderStage::Vertex;
    if (type == ParameterType::PixelShader) return ShaderStage::Pixel;
    return std::nullopt;
  }

  static bool is_sampler(ParameterType type) {
    return type >= ParameterType::Sampler && type <= ParameterType::SamplerCube;
  }

  int find_parameter(std::string_view name) const {
    for (size_t i = 0; i < description_.parameters.size(); ++i) {
      if (description_.parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<Parameter> annotations(const std::vector<VariableSyntax>& list) {
    std::vector<Parameter> result;
    for (const VariableSyntax& annotation : list) result.push_back(make_parameter(annotation, structs_, words_left_));
    return result;
  }

  // Techniques and states.

  void add_technique(const TechniqueSyntax& syntax) {
    Technique technique{syntax.name, annotations(syntax.annotations), {}};
    for (const PassSyntax& pass_syntax : syntax.passes) {
      Pass pass{pass_syntax.name, annotations(pass_syntax.annotations), {}};
      for (const AssignmentSyntax& state : pass_syntax.states) pass.states.push_back(assignment(state, false));
      check_constants(pass, pass_syntax);
      technique.passes.push_back(std::move(pass));
    }
    description_.techniques.push_back(std::move(technique));
  }

  /// The shader constants that a pass assigns reach the uniforms that the HLSL places in their registers. The HLSL
  /// compiler would place the others where it finds room, which may be among those registers: a pass that assigns
  /// constants of a register file to a shader with such a uniform does not load.
  void check_constants(const Pass& pass, const PassSyntax& syntax) const {
    for (size_t i = 0; i < pass.states.size(); ++i) {
      const StateAssignment& state = pass.states[i];
      const bool vertex = state.state_class == StateClass::VertexShaderConstant;
      if (!vertex && state.state_class != StateClass::PixelShaderConstant) continue;
      const auto file = static_cast<ConstantFile>(state.operation);
      for (const StateAssignment& other : pass.states) {
        if (other.state_class != (vertex ? StateClass::VertexShader : StateClass::PixelShader)) continue;
        for (const int shader : shaders_of(other, description_)) {
          if (shader < 0) continue;
          check_constants(description_.shaders[shader], file, syntax.states[i]);
        }
      }
    }
  }

  void check_constants(const Shader& shader, ConstantFile file, const AssignmentSyntax& syntax) const {
    for (const UniformBinding& binding : shader.uniforms) {
      const Parameter& parameter = description_.parameters[binding.source.parameter];
      const bool unplaced_here =
          !binding.placed && !in_register_file(shader, binding) &&
          (file == ConstantFile::Float ||
           parameter.type == (file == ConstantFile::Bool ? ParameterType::Bool : ParameterType::Int));
      if (unplaced_here)
        throw SourceError(syntax.line,
                          fmt::format("{} sets registers of a shader that reads {}, which the HLSL places in "
                                      "no register of its own",
                                      syntax.state, parameter.name));
    }
  }

  /// Whether a binding feeds one of the shader's arrays of registers, as those of a shader in assembly do, whose
  /// registers the constant table gives.
  static bool in_register_file(const Shader& shader, const UniformBinding& binding) {
    const Shader::Registers& files = shader.registers;
    return (!files.floats.empty() && binding.uniform == files.floats) ||
           (!files.ints.empty() && binding.uniform == files.ints) ||
           (!files.bools.empty() && binding.uniform == files.bools);
  }

  StateAssignment assignment(const AssignmentSyntax& syntax, bool in_sampler_state) {
    const std::optional<StateName> name = find_state(syntax.state, in_sampler_state);
    if (!name) throw SourceError(syntax.line, fmt::format("unknown state {}", syntax.state));
    if (syntax.index && !name->indexed) throw SourceError(syntax.line, fmt::format("{} takes no index", syntax.state));
    StateAssignment state{name->state_class, name->operation, syntax.index.value_or(0), {}};
    // `TextureTransform[1]` and `WorldTransform[1]` are transforms of their own, as Direct3D numbers them.
    if (state.state_class == StateClass::Transform) state.operation += state.index;
    state.value = state_value(syntax, name->value);
    return state;
  }

  using StateValueVariant = decltype(StateAssignment::value);

  StateValueVariant state_value(const AssignmentSyntax& syntax, StateValue kind) {
    const auto& value = syntax.value.value;
    if (const auto* compile = std::get_if<CompileSyntax>(&value)) {
      if (kind != StateValue::Shader) fail(syntax, "takes no shader");
      return ShaderReference{shader(*compile, stage_of_state(syntax))};
    }
    if (const auto* assembly = std::get_if<AssemblySyntax>(&value)) {
      if (kind != StateValue::Shader) fail(syntax, "takes no shader");
      description_.shaders.push_back(assembler_.assemble(*assembly, stage_of_state(syntax), description_, syntax_of_));
      return ShaderReference{static_cast<int>(description_.shaders.size() - 1)};
    }
    if (std::holds_alternative<NullSyntax>(value)) {
      if (kind == StateValue::Shader) return ShaderReference{};
      if (kind == StateValue::Texture) return StateConstant{ParameterType::Texture, {0}};
      fail(syntax, "cannot be NULL");
    }
    if (const auto* reference = std::get_if<ReferenceSyntax>(&value))
      return checked(syntax, kind, parameter_reference(syntax, *reference));
    if (const auto* words = std::get_if<WordsSyntax>(&value)) {
      StateValueVariant result = words_value(syntax, kind, *words);
      if (const auto* reference = std::get_if<ParameterReference>(&result)) return checked(syntax, kind, *reference);
      return result;
    }
    if (const auto* numbers = std::get_if<Value::Numbers>(&value)) return constant(syntax, kind, *numbers);
    if (const auto* expression = std::get_if<ExpressionSyntax>(&value))
      return expression_value(syntax, kind, *expression);
    fail(syntax, "takes no such value");
  }

  /// A part of a parameter that the expression names, or the program that works the value out whenever the state is
  /// applied, as the effect compiler's preshaders do.
  StateValueVariant expression_value(const AssignmentSyntax& syntax, StateValue kind,
                                     const ExpressionSyntax& expression) {
    const ExpressionNames names{.constant = [this](std::string_view name) { return static_constant(name); },
                                .word = [&](std::string_view word) { return find_state_word(kind, word); }};
    const bool numbers = kind != StateValue::Shader && kind != StateValue::Texture && kind != StateValue::Sampler &&
                         kind != StateValue::Matrix;
    const uint8_t width = kind == StateValue::Vector || kind == StateValue::Constants ? 4
                          : kind == StateValue::Color                                 ? 0
                                                                                      : 1;
    if (kind == StateValue::Shader && expression.kind == ExpressionSyntax::Kind::Index)
      return shader_choice(syntax, expression, names);
    auto result = state_expression(expression, description_, names, width, syntax.line);
    if (auto* reference = std::get_if<ParameterReference>(&result)) return checked(syntax, kind, std::move(*reference));
    if (!numbers) fail(syntax, "takes no expression, only a parameter");
    const ParameterType type = kind == StateValue::Constants ? constant_type(syntax)
                               : kind == StateValue::Bool    ? ParameterType::Bool
                               : kind == StateValue::Number || kind == StateValue::Color || kind == StateValue::Vector
                                   ? ParameterType::Float
                                   : ParameterType::Int;
    return StateExpression{std::move(std::get<Preshader>(result)), type};
  }

  /// `(Shaders[Index])`: the element of an array of shaders of the state's stage that a value picks.
  ShaderChoice shader_choice(const AssignmentSyntax& syntax, const ExpressionSyntax& expression,
                             const ExpressionNames& names) const {
    const ExpressionSyntax& array = expression.operands.at(0);
    const int index = array.kind == ExpressionSyntax::Kind::Name ? find_parameter(array.text) : -1;
    const ParameterType wanted =
        stage_of_state(syntax) == ShaderStage::Vertex ? ParameterType::VertexShader : ParameterType::PixelShader;
    if (index < 0 || description_.parameters[index].type != wanted || !description_.parameters[index].is_array())
      fail(syntax, "chooses an element only from an array of its own stage's shaders");
    return ShaderChoice{index, expression_program(expression.operands.at(1), description_, names, 1, syntax.line)};
  }

  /// A parameter that a state takes must hold what the state sets: a texture, a sampler, a shader or a number.
  ParameterReference checked(const AssignmentSyntax& syntax, StateValue kind, ParameterReference reference) const {
    const Parameter& part = part_of(reference);
    const ParameterType type = part.type;
    const bool texture = type >= ParameterType::Texture && type <= ParameterType::TextureCube;
    const bool shader = type == ParameterType::VertexShader || type == ParameterType::PixelShader;
    const bool number = (type == ParameterType::Bool || type == ParameterType::Int || type == ParameterType::Float) &&
                        part.parameter_class != ParameterClass::Struct;
    const bool fits = kind == StateValue::Texture   ? texture
                      : kind == StateValue::Sampler ? is_sampler(type)
                      : kind == StateValue::Shader  ? shader
                                                    : number;
    if (!fits) fail(syntax, fmt::format("cannot take {}", part.name));
    return reference;
  }

  /// The numbers of the register file that a shader constant state sets: `...ConstantB` bools, `...ConstantI`
  /// integers, and floats for the others.
  static ParameterType constant_type(const AssignmentSyntax& syntax) {
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(syntax.state.back())));
    return last == 'b' ? ParameterType::Bool : last == 'i' ? ParameterType::Int : ParameterType::Float;
  }

  /// What a reference picks: the parameter, or an element or member of it.
  const Parameter& part_of(const ParameterReference& reference) const {
    const Parameter* part = &description_.parameters[reference.parameter];
    bool element_chosen = false;
    for (uint32_t step : reference.path) {
      if (part->is_array() && !element_chosen) {
        element_chosen = true;
      } else {
        part = &part->members[step];
        element_chosen = false;
      }
    }
    return *part;
  }

  ShaderStage stage_of_state(const AssignmentSyntax& syntax) const {
    return equal_ignoring_case(syntax.state, "VertexShader") ? ShaderStage::Vertex : ShaderStage::Pixel;
  }

  [[noreturn]] static void fail(const AssignmentSyntax& syntax, std::string_view reason) {
    throw SourceError(syntax.line, fmt::format("{} {}", syntax.state, reason));
  }

  ParameterReference parameter_reference(const AssignmentSyntax& syntax, const ReferenceSyntax& reference) const {
    const int index = find_parameter(reference.name);
    if (index < 0) throw SourceError(syntax.line, fmt::format("there is no parameter {}", reference.name));
    ParameterReference result{index, {}};
    const Parameter* part = &description_.parameters[index];
    bool element_chosen = false;
    for (const ReferenceSyntax::Step& step : reference.path) {
      if (const auto* element = std::get_if<uint32_t>(&step)) {
        // An element of a parameter that is no array is the parameter itself, as Direct3D's effects take it.
        if (!part->is_array() && *element == 0 && result.path.empty()) continue;
        if (!part->is_array() || element_chosen || *element >= part->elements)
          throw SourceError(syntax.line, fmt::format("{} has no element {}", part->name, *element));
        element_chosen = true;
        result.path.push_back(*element);
        continue;
      }
      const std::string& name = std::get<std::string>(step);
      const auto member = std::ranges::find(part->members, name, &Parameter::name);
      if ((part->is_array() && !element_chosen) || member == part->members.end())
        throw SourceError(syntax.line, fmt::format("{} has no member {}", part->name, name));
      result.path.push_back(static_cast<uint32_t>(member - part->members.begin()));
      part = &*member;
      element_chosen = false;
    }
    return result;
  }

  /// `SrcAlpha`, `RED | GREEN`, or else the name of a parameter.
  StateValueVariant words_value(const AssignmentSyntax& syntax, StateValue kind, const WordsSyntax& words) {
    uint32_t number = 0;
    for (const std::string& word : words.words) {
      const auto found = find_state_word(kind, word);
      if (!found && words.words.size() == 1 && find_parameter(word) >= 0)
        return parameter_reference(syntax, {word, {}});
      if (const std::vector<double>* values = static_constant(word); !found && values && words.words.size() == 1) {
        // Of the constant's type: a float stays one, whatever its value.
        const auto variable = std::ranges::find(syntax_.variables, word, &VariableSyntax::name);
        const std::string& type = variable->type.name;
        const bool integral = type.starts_with("int") || type.starts_with("uint") || type.starts_with("dword") ||
                              type.starts_with("bool");
        return constant(syntax, kind, Value::Numbers{*values, integral});
      }
      if (!found) fail(syntax, fmt::format("takes no value {}", word));
      number |= *found;
    }
    return StateConstant{kind == StateValue::Bool ? ParameterType::Bool : ParameterType::Int, {number}};
  }

  StateConstant constant(const AssignmentSyntax& syntax, StateValue kind, const Value::Numbers& numbers) const {
    if (kind == StateValue::Shader || kind == StateValue::Texture || kind == StateValue::Sampler)
      fail(syntax, "takes no number");
    const size_t count = numbers.values.size();
    const bool fits = kind == StateValue::Matrix      ? count == 16
                      : kind == StateValue::Vector    ? count == 4
                      : kind == StateValue::Color     ? count == 1 || count == 4
                      : kind == StateValue::Constants ? count >= 1
                                                      : count == 1;
    if (!fits) fail(syntax, "is given the wrong number of values");
    StateConstant constant;
    if (kind == StateValue::Bool) {
      constant.type = ParameterType::Bool;
    } else if (count > 1 || !numbers.integral) {
      constant.type = ParameterType::Float;
    }
    if (kind == StateValue::Constants) constant.type = constant_type(syntax);
    for (double value : numbers.values) {
      if (constant.type == ParameterType::Float) {
        constant.words.push_back(std::bit_cast<uint32_t>(static_cast<float>(value)));
      } else if (constant.type == ParameterType::Bool) {
        constant.words.push_back(value != 0 ? 1 : 0);
      } else {
        // Integers such as 0xFFFFFFFF stand for their bits, as a D3DCOLOR does.
        const double clamped = std::clamp(value, -2147483648.0, 4294967295.0);
        constant.words.push_back(clamped < 0 ? static_cast<uint32_t>(static_cast<int32_t>(clamped))
                                             : static_cast<uint32_t>(clamped));
      }
    }
    return constant;
  }

  // Shaders.

  /// The compile with the values of the static constants that its arguments name.
  CompileSyntax with_constants(const CompileSyntax& written) const {
    CompileSyntax compile = written;
    for (size_t i = 0; i < compile.constants.size(); ++i) {
      if (compile.constants[i].empty()) continue;
      const std::vector<double>* values = static_constant(compile.constants[i]);
      if (!values) throw SourceError(compile.line, "the arguments of compile must be literal values or constants");
      compile.arguments[i] = *values;
    }
    return compile;
  }

  /// A place among the shaders for one in assembly, which `read` fills once the parameters are known.
  int later_assembled(const AssemblySyntax& assembly, ShaderStage stage) {
    description_.shaders.emplace_back();
    const int index = static_cast<int>(description_.shaders.size() - 1);
    assemblies_.push_back({index, &assembly, stage});
    return index;
  }

  int shader(const CompileSyntax& written, ShaderStage wanted) {
    const CompileSyntax compile = with_constants(written);
    const std::optional<Profile> profile = profile_of(compile.profile);
    if (!profile) throw SourceError(compile.line, fmt::format("unknown shader profile {}", compile.profile));
    if (profile->stage != wanted)
      throw SourceError(compile.line, fmt::format("{} is a profile of the other stage", compile.profile));
    // The model matters too: below shader model 3 the runtime limits the colours handed between the stages.
    const auto key = std::tuple(profile->stage, profile->major, profile->minor, compile.function, compile.arguments);
    if (const auto found = compiled_.find(key); found != compiled_.end()) return found->second;

    const FunctionSyntax& function = compiled_function(syntax_.functions, compile);
    const std::string entry = fmt::format("fx_entry_{}", description_.shaders.size());
    CompiledShader compiled;
    try {
      compiled = compiler_.compile(syntax_.hlsl + entry_point(function, compile, entry), profile->stage, entry);
    } catch (const SourceError& error) {
      // A fault in the entry point that calls the function is the compile's.
      throw SourceError(error.line > source_lines_ ? compile.line : error.line, error.what());
    }
    Shader shader{profile->stage,
                  profile->major,
                  profile->minor,
                  std::move(compiled.glsl),
                  std::move(compiled.inputs),
                  std::move(compiled.outputs)};
    bind_uniforms(shader, compiled);
    bind_samplers(shader, compiled, compile.line);
    description_.shaders.push_back(std::move(shader));
    return compiled_[key] = static_cast<int>(description_.shaders.size() - 1);
  }

  void bind_uniforms(Shader& shader, const CompiledShader& compiled) const {
    for (const CompiledShader::Uniform& uniform : compiled.uniforms) {
      const int index = find_parameter(uniform.name);
      if (index < 0) continue;
      for (UniformBinding& binding :
           uniform_bindings(description_.parameters[index], index, uniform.glsl,
                            syntax_of_[index]->constant_register_of(shader.stage == ShaderStage::Vertex)))
        shader.uniforms.push_back(std::move(binding));
    }
  }

  /// Samplers keep the registers that `register(sN)` gives them; the others take the lowest that are free.
  void bind_samplers(Shader& shader, const CompiledShader& compiled, int line) const {
    const bool vertex = shader.stage == ShaderStage::Vertex;
    const uint32_t registers = sampler_registers(shader.stage);
    if (vertex && shader.major < 3 && !compiled.samplers.empty())
      throw SourceError(line, "a vertex shader samples textures only from shader model 3 on");
    std::set<uint32_t> taken;
    std::vector<std::pair<const CompiledShader::Sampler*, std::optional<uint32_t>>> wanted;
    for (const CompiledShader::Sampler& sampler : compiled.samplers) {
      const int index = find_parameter(sampler.name);
      const std::optional<uint32_t> fixed = index >= 0 ? syntax_of_[index]->sampler_register_of(vertex) : std::nullopt;
      if (fixed) taken.insert(*fixed);
      wanted.emplace_back(&sampler, fixed);
    }
    // In the order of their declarations, whatever order the compiler lists them in.
    std::ranges::stable_sort(wanted, {}, [&](const auto& entry) { return find_parameter(entry.first->name); });
    for (auto& [sampler, number] : wanted) {
      if (!number) {
        uint32_t free = 0;
        while (taken.contains(free)) ++free;
        taken.insert(free);
        number = free;
      }
      if (*number >= registers) throw SourceError(line, "the shader reads more samplers than the stage has");
      SamplerBinding binding{std::nullopt, device_sampler(shader.stage, *number), sampler->glsl, sampler->dimension};
      if (const int index = find_parameter(sampler->name); index >= 0)
        binding.parameter = ParameterReference{index, {}};
      shader.samplers.push_back(std::move(binding));
    }
  }

  EffectSyntax syntax_;
  int source_lines_;
  Structs structs_;
  Description description_;
  std::vector<const VariableSyntax*> syntax_of_;                       ///< Of each parameter.
  std::map<std::string, std::vector<double>, std::less<>> constants_;  ///< Of the static constants, by name.
  uint64_t words_left_ = max_effect_words;
  /// Of the initialisers together, each step that leads to their values counted: as many as the parameters may hold.
  uint64_t values_to_work_out_ = max_effect_words;
  std::map<std::tuple<ShaderStage, uint8_t, uint8_t, std::string, std::vector<std::vector<double>>>, int> compiled_;
  ShaderCompiler compiler_;
  Assembler assembler_;
  struct PendingAssembly {
    int shader;
    const AssemblySyntax* assembly;
    ShaderStage stage;
  };
  std::vector<PendingAssembly> assemblies_;
};

}  // namespace

Description read_source_effect(std::string_view source) {
  LineNumbers lines;
  try {
    return Reader(source, lines).read();
  } catch (const SourceError& error) {
    auto [file, line] = lines.of(error.line);
    SourceError numbered(line, error.what());
    numbered.file = std::move(file);
    throw numbered;
  }
}

namespace {

/// The fault as one line of the log: a control character that the source or the compiler put in a file name or a
/// reason would break the line, or forge another.
std::string one_line(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

}  // namespace

std::variant<Description, std::string> load_source_effect(std::string_view source, std::string_view file_name) {
  try {
    return read_source_effect(source);
  } catch (const SourceError& error) {
    return one_line(fmt::format("{}({}): {}", error.file.empty() ? file_name : error.file, error.line, error.what()));
  } catch (const std::exception& error) {
    // A fault of this reader that some source reaches: the effect does not load, and the game goes on.
    return one_line(fmt::format("{}: {}", file_name, error.what()));
  }
}

}  // namespace gfx::effect::hlsl
