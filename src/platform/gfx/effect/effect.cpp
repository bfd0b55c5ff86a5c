/*
 * Runs a loaded effect against a State: it keeps the current values of the effect's parameters,
 * applies a technique's passes and puts the device's state back afterwards. The setters change
 * words_ and textures_, which the device sees at the next begin_pass or commit_changes. The calls
 * nest: begin, then begin_pass, commit_changes as needed and end_pass for a pass, then end.
 * Starting a pass runs its assignments, then sets the samplers that the chosen shaders read, then
 * builds the shader constants. Other states that a pass changes are noted in touched_, and end
 * restores them from the copy that begin took.
 */
#include "platform/gfx/effect/effect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/gfx/effect/device_states.h"
#include "platform/gfx/effect/preshader_run.h"

namespace gfx::effect {

using platform::Result;

/// Where a parameter, an element or a member lies in the words of its top-level parameter.
struct Effect::Slot {
  int parameter;
  // For one element of an array this stays the array's own Parameter, so element and words, not
  // the type, tell that a single element is meant.
  const Parameter* type;
  uint32_t offset;   ///< In words.
  uint32_t words;    ///< What it covers.
  uint32_t element;  ///< Of a top-level array of objects.
  // While true, the next step of a path is an array index; otherwise it is a member's number.
  bool whole_array;

  bool holds_numbers() const {
    return type->parameter_class != ParameterClass::Object && type->parameter_class != ParameterClass::Struct;
  }
};

namespace {

bool is_texture_type(ParameterType type) {
  return type >= ParameterType::Texture && type <= ParameterType::TextureCube;
}
bool is_sampler_type(ParameterType type) {
  return type >= ParameterType::Sampler && type <= ParameterType::SamplerCube;
}

// An integer in the form that a parameter of the type stores: 3 becomes the bits of 3.0f for
// Float, 1 for Bool and plain 3 otherwise.
uint32_t word_of(ParameterType type, int32_t value) {
  if (type == ParameterType::Float) return std::bit_cast<uint32_t>(static_cast<float>(value));
  if (type == ParameterType::Bool) return value != 0 ? 1 : 0;
  return static_cast<uint32_t>(value);
}

/// A word of a parameter converted to what a register or uniform of that kind holds.
uint32_t converted(ParameterType type, uint32_t word, ValueKind kind) {
  switch (kind) {
    case ValueKind::Float: return std::bit_cast<uint32_t>(float_of(type, word));
    case ValueKind::Int:
      // Rounds to the nearest integer, so 2.6 gives 3, while the Bool case below compares without
      // rounding, so 0.4 gives 1.
      return type == ParameterType::Float
                 ? static_cast<uint32_t>(static_cast<int32_t>(std::lround(std::bit_cast<float>(word))))
                 : word;
    case ValueKind::Bool: return (type == ParameterType::Float ? std::bit_cast<float>(word) != 0 : word != 0) ? 1 : 0;
  }
  return word;
}

/// The vectors of a range, four words each, converted to the kind.
std::vector<uint32_t> vectors_of(const WordRange& range, const Description& effect, ParameterWords words,
                                 ValueKind kind) {
  // Starts zeroed, so a missing parameter, a width under four or words past the end of the source
  // leave zeros.
  std::vector<uint32_t> vectors(range.vectors * 4);
  if (range.parameter < 0 || static_cast<size_t>(range.parameter) >= words.size()) return vectors;
  const Parameter& parameter = effect.parameters[range.parameter];
  const std::vector<uint32_t>& source = words[range.parameter];
  for (uint32_t v = 0; v < range.vectors; ++v) {
    for (uint32_t c = 0; c < range.width && c < 4; ++c) {
      // The two strides let one loop read rows or columns. With offset 0, a vector stride of 1 and
      // a value stride of 4, vector 1 takes words 1, 5, 9 and 13, a column of a matrix stored by
      // rows.
      const size_t word = range.offset + v * range.vector_stride + c * range.value_stride;
      if (word < source.size()) vectors[v * 4 + c] = converted(parameter.type_of_word(word), source[word], kind);
    }
  }
  return vectors;
}

/// Vectors of four values into a register file from register `first` on, `step` values a register.
template <class File>
void into_file(File& file, uint32_t first, std::span<const uint32_t> values, uint32_t step) {
  for (size_t i = 0; i < values.size() / 4; ++i) {
    for (uint32_t c = 0; c < step; ++c) {
      // With a step of 1, for bools, the first of each four values is used: values[4] goes to
      // register first + 1. Registers past the file's end are dropped.
      const size_t at = (first + i) * step + c;
      if (at < file.size()) std::memcpy(&file[at], &values[i * 4 + c], sizeof(uint32_t));
    }
  }
}

}  // namespace

Effect::Effect(std::shared_ptr<const Description> description) : description_(std::move(description)) {
  for (const Parameter& parameter : description_->parameters) {
    std::vector<uint32_t> words = parameter.value;
    // Resized to the declared size, so a parameter without a full default value starts with zeros,
    // and slots computed from the declaration stay inside the vector.
    words.resize(parameter.words());
    words_.push_back(std::move(words));
    textures_.emplace_back(parameter.parameter_class == ParameterClass::Object ? parameter.element_count() : 0);
  }
  if (!description_->techniques.empty()) technique_ = 0;
}

int Effect::technique_index(std::string_view name) const {
  const auto& techniques = description_->techniques;
  const auto found = std::ranges::find(techniques, name, &Technique::name);
  return found != techniques.end() ? static_cast<int>(found - techniques.begin()) : -1;
}

Result Effect::set_technique(int index) {
  if (index < 0 || index >= std::ssize(description_->techniques)) return Result::InvalidCall;
  technique_ = index;
  return Result::Ok;
}

Result Effect::set_technique(std::string_view name) { return set_technique(technique_index(name)); }

std::optional<ParameterReference> Effect::parameter(std::string_view name) const {
  return reference_named(description_->parameters, name);
}

// Follows the path from the top-level parameter, adding up offsets. For an array of three structs
// of 8 words, whose first member has 4 words, the path 2, 1 gives 2 * 8 + 4 = word 20.
std::optional<Effect::Slot> Effect::slot_of(const ParameterReference& reference) const {
  if (reference.parameter < 0 || reference.parameter >= std::ssize(description_->parameters)) return std::nullopt;
  const Parameter* at = &description_->parameters[reference.parameter];
  Slot slot{reference.parameter, at, 0, at->words(), 0, at->is_array()};
  for (uint32_t step : reference.path) {
    if (slot.whole_array) {
      if (step >= at->elements) return std::nullopt;
      slot.offset += step * at->element_words();
      // Only an index into the top-level array counts as the element, since textures and shaders
      // are looked up by top-level parameter and element; an index into a nested array just moves
      // the offset.
      if (slot.type == &description_->parameters[reference.parameter]) slot.element = step;
      slot.words = at->element_words();
      slot.whole_array = false;
    } else {
      if (step >= at->members.size()) return std::nullopt;
      for (uint32_t m = 0; m < step; ++m) slot.offset += at->members[m].words();
      at = &at->members[step];
      slot.type = at;
      slot.words = at->words();
      slot.whole_array = at->is_array();
    }
  }
  return slot;
}

std::optional<Effect::Slot> Effect::find(std::string_view name) const {
  const auto reference = parameter(name);
  return reference ? slot_of(*reference) : std::nullopt;
}

Result Effect::store(std::string_view name, const auto& write) {
  const auto slot = find(name);
  if (!slot || !slot->holds_numbers()) return Result::InvalidCall;
  std::span<uint32_t> words = std::span(words_[slot->parameter]).subspan(slot->offset, slot->words);
  return write(*slot->type, words) ? Result::Ok : Result::InvalidCall;
}

Result Effect::set_float(std::string_view name, float value) {
  return store(name, [&](const Parameter& type, std::span<uint32_t> words) {
    words[0] = word_of(type.type, value);
    return true;
  });
}

Result Effect::set_int(std::string_view name, int32_t value) {
  return store(name, [&](const Parameter& type, std::span<uint32_t> words) {
    words[0] = word_of(type.type, value);
    return true;
  });
}

Result Effect::set_bool(std::string_view name, bool value) { return set_int(name, value ? 1 : 0); }

Result Effect::set_vector(std::string_view name, const math::Vector4& value) {
  return store(name, [&](const Parameter& type, std::span<uint32_t> words) {
    if (type.parameter_class != ParameterClass::Scalar && type.parameter_class != ParameterClass::Vector) return false;
    const float values[] = {value.x, value.y, value.z, value.w};
    for (uint32_t c = 0; c < type.columns && c < 4; ++c) words[c] = word_of(type.type, values[c]);
    return true;
  });
}

Result Effect::set_matrix(std::string_view name, const math::Matrix& value) {
  return store(name, [&](const Parameter& type, std::span<uint32_t> words) {
    const bool by_columns = type.parameter_class == ParameterClass::MatrixColumns;
    if (!by_columns && type.parameter_class != ParameterClass::MatrixRows) return false;
    for (uint32_t r = 0; r < type.rows; ++r) {
      for (uint32_t c = 0; c < type.columns; ++c) {
        // Words follow the parameter's own layout. In a matrix of 4 rows and 3 columns, m[2][1]
        // goes to word 1 * 4 + 2 = 6 by columns and to 2 * 3 + 1 = 7 by rows.
        words[by_columns ? c * type.rows + r : r * type.columns + c] = word_of(type.type, value.m[r][c]);
      }
    }
    return true;
  });
}

// Copies raw bytes with no conversion, so they must already have the layout and types of the
// parameter. Structs are accepted. Fewer bytes leave the remaining words as they were, and extra
// bytes are ignored.
Result Effect::set_value(std::string_view name, platform::ByteView bytes) {
  const auto slot = find(name);
  if (!slot || slot->type->parameter_class == ParameterClass::Object) return Result::InvalidCall;
  std::span<uint32_t> words = std::span(words_[slot->parameter]).subspan(slot->offset, slot->words);
  std::memcpy(words.data(), bytes.data(), std::min(bytes.size(), words.size_bytes()));
  return Result::Ok;
}

Result Effect::set_texture(std::string_view name, TexturePtr texture) {
  const auto slot = find(name);
  // The type comparison refuses a texture inside a struct, as textures_ has lists for top-level
  // parameters alone.
  if (!slot || !is_texture_type(slot->type->type) || slot->type != &description_->parameters[slot->parameter]) {
    return Result::InvalidCall;
  }
  textures_[slot->parameter][slot->element] = std::move(texture);
  return Result::Ok;
}

TexturePtr Effect::texture(int parameter, uint32_t element) const {
  const auto& list = textures_.at(parameter);
  return element < list.size() ? list[element] : nullptr;
}

bool Effect::holds(const Texture& texture) const {
  return std::ranges::any_of(textures_, [&](const std::vector<TexturePtr>& list) {
    return std::ranges::any_of(list, [&](const TexturePtr& held) { return held.get() == &texture; });
  });
}

Result Effect::begin(State& state, uint32_t* passes) {
  // The State is held by pointer and must outlive the matching end. The full copy is the baseline
  // for restoring, and a second begin before end would overwrite it, so that is refused.
  if (technique_ < 0 || state_) return Result::InvalidCall;
  state_ = &state;
  saved_ = state;
  touched_.clear();
  given_constants_.clear();
  if (passes) *passes = static_cast<uint32_t>(description_->techniques[technique_].passes.size());
  return Result::Ok;
}

Result Effect::begin_pass(uint32_t pass) {
  if (!state_ || pass_ || pass >= description_->techniques[technique_].passes.size()) return Result::InvalidCall;
  pass_ = pass;
  // What an earlier pass of this technique set stays on the device until `end`, shaders and their constants too.
  const ShaderPass& current = state_->shaders;
  // Shader numbers mean something within one description alone, so they carry over only when this
  // same description set them; otherwise the stage starts with -1, no shader.
  const bool earlier_pass = current.effect == description_;
  vertex_shader_ = earlier_pass ? current.vertex_shader : -1;
  pixel_shader_ = earlier_pass ? current.pixel_shader : -1;
  // The assignments come first because they choose the shaders. Those decide which samplers are
  // bound, and the constants are built last for the final shaders.
  for (const StateAssignment& assignment : description_->techniques[technique_].passes[pass].states) assign(assignment);
  assign_bound_samplers();
  commit_constants();
  return Result::Ok;
}

Result Effect::commit_changes() {
  if (!pass_) return Result::InvalidCall;
  // Assignments that take parameters see their new values; the rest stand as the pass set them.
  for (const StateAssignment& assignment : description_->techniques[technique_].passes[*pass_].states) {
    // Fixed values are skipped, including fixed shader constants, which given_constants_ still
    // holds from begin_pass.
    if (!std::holds_alternative<StateConstant>(assignment.value)) assign(assignment);
  }
  assign_bound_samplers();
  commit_constants();
  return Result::Ok;
}

Result Effect::end_pass() {
  if (!pass_) return Result::InvalidCall;
  pass_.reset();
  return Result::Ok;
}

Result Effect::end() {
  if (!state_) return Result::InvalidCall;
  pass_.reset();
  for (const StateAssignment& assignment : touched_) {
    // Textures sit outside with_field's classes, so restore_state would pass over them. The
    // pointer is not null here, as assign notes a texture only after texture_of_sampler has found
    // one for the same index.
    if (assignment.state_class == StateClass::Texture) {
      *state_->texture_of_sampler(assignment.index) = *saved_.texture_of_sampler(assignment.index);
    } else {
      restore_state(assignment, saved_, *state_);
    }
  }
  state_->shaders = saved_.shaders;
  state_ = nullptr;
  return Result::Ok;
}

// Notes each target once, without its value: the baseline from begin supplies that. A write to the
// state that skips this note would outlast end.
void Effect::touch(const StateAssignment& assignment) {
  const auto same = [&](const StateAssignment& other) {
    return other.state_class == assignment.state_class && other.operation == assignment.operation &&
           other.index == assignment.index;
  };
  if (std::ranges::none_of(touched_, same)) {
    touched_.push_back({assignment.state_class, assignment.operation, assignment.index, StateConstant{}});
  }
}

// Works in two steps: the value is resolved into words, with floats telling their form, and then
// the class decides where they go. Shaders and constants are only recorded here; commit_constants
// puts them on the state.
void Effect::assign(const StateAssignment& assignment) {
  const Description& effect = *description_;
  State& state = *state_;
  std::vector<uint32_t> words;
  bool floats = false;
  const Parameter* referenced = nullptr;
  std::optional<Slot> slot;

  if (const auto* constant = std::get_if<StateConstant>(&assignment.value)) {
    words = constant->words;
    floats = constant->type == ParameterType::Float;
  } else if (const auto* reference = std::get_if<ParameterReference>(&assignment.value)) {
    slot = slot_of(*reference);
    if (!slot) return;
    referenced = slot->type;
    const auto& source = words_[slot->parameter];
    words.assign(source.begin() + slot->offset, source.begin() + slot->offset + slot->words);
    floats = referenced->type == ParameterType::Float;
  } else if (const auto* expression = std::get_if<StateExpression>(&assignment.value)) {
    std::vector<float> outputs;
    run_preshader(expression->program, effect, words_, outputs);
    for (float output : outputs) words.push_back(word_of(expression->type, output));
    floats = expression->type == ParameterType::Float;
  }

  switch (assignment.state_class) {
    case StateClass::VertexShader:
    case StateClass::PixelShader: {
      // -1 means no shader, and it is what a value of another kind leaves, so such an assignment
      // clears the stage.
      int shader = -1;
      if (const auto* chosen = std::get_if<ShaderReference>(&assignment.value)) shader = chosen->shader;
      if (referenced && slot) shader = shader_of_element(effect, slot->parameter, slot->element).value_or(-1);
      if (const auto* choice = std::get_if<ShaderChoice>(&assignment.value)) {
        const auto chosen = shader_of_element(effect, choice->parameter, chosen_element(*choice));
        if (!chosen) return;  // An element outside the array leaves the stage's shader as it stands.
        shader = *chosen;
      }
      (assignment.state_class == StateClass::VertexShader ? vertex_shader_ : pixel_shader_) = shader;
      return;
    }
    case StateClass::Texture: {
      TexturePtr* on_sampler = state.texture_of_sampler(assignment.index);
      if (!on_sampler) return;
      touch(assignment);
      *on_sampler = referenced && is_texture_type(referenced->type) ? texture(slot->parameter, slot->element) : nullptr;
      return;
    }
    case StateClass::SetSampler:
      if (referenced && is_sampler_type(referenced->type)) {
        assign_sampler(description_->parameters[slot->parameter], slot->element, assignment.index);
      }
      return;
    case StateClass::VertexShaderConstant:
    case StateClass::PixelShaderConstant: {
      GivenConstant given{
          assignment.state_class == StateClass::VertexShaderConstant ? ShaderStage::Vertex : ShaderStage::Pixel,
          static_cast<ConstantFile>(assignment.operation),
          assignment.index,
          words,
          floats,
          *pass_};
      // A constant for the same first register replaces the older one and moves to the end of the
      // list. The list is applied in order, so where ranges of one pass overlap the latest
      // assignment wins.
      std::erase_if(given_constants_, [&](const GivenConstant& other) {
        return other.stage == given.stage && other.file == given.file && other.first == given.first;
      });
      given_constants_.push_back(std::move(given));
      return;
    }
    default:
      touch(assignment);
      assign_state(assignment, words, floats, state);
      return;
  }
}

// The index is worked out from the current parameter values, so commit_changes can pick another
// shader. A program without outputs chooses element 0.
uint32_t Effect::chosen_element(const ShaderChoice& choice) const {
  std::vector<float> outputs;
  run_preshader(choice.index, *description_, words_, outputs);
  if (outputs.empty()) return 0;
  return word_of(ParameterType::Int, outputs[0]);
}

/// A sampler parameter's states and texture on one of the device's samplers, as D3DX sets them for a shader that
/// reads it.
void Effect::assign_sampler(const Parameter& sampler, uint32_t element, uint32_t number) {
  if (!state_->sampler(number) || element >= sampler.objects.size()) return;
  const auto* states = std::get_if<Parameter::Sampler>(&sampler.objects[element]);
  if (!states) return;
  // Each assignment is copied, because the shared description must stay unchanged and the same
  // sampler parameter can serve several device samplers.
  for (StateAssignment assignment : states->states) {
    assignment.index = number;
    assign(assignment);
  }
}

// Runs after the pass's own assignments, so where both set the same sampler state the sampler
// parameter wins.
void Effect::assign_bound_samplers() {
  for (int shader : {vertex_shader_, pixel_shader_}) {
    if (shader < 0 || shader >= std::ssize(description_->shaders)) continue;
    for (const SamplerBinding& binding : description_->shaders[shader].samplers) {
      if (!binding.parameter) continue;
      const auto slot = slot_of(*binding.parameter);
      if (!slot || !is_sampler_type(slot->type->type)) continue;
      assign_sampler(*slot->type, slot->element, binding.sampler);
    }
  }
}

// Layers four sources, a later one winning where they overlap: constants from earlier passes, the
// uniforms, the preshader's results and this pass's constants. A new object is built at each call,
// so constants committed before are not altered.
std::shared_ptr<const ShaderConstants> Effect::constants_of(int index, ShaderStage stage) const {
  if (index < 0 || index >= std::ssize(description_->shaders)) return nullptr;
  const Shader& shader = description_->shaders[index];
  using Registers = Shader::Registers;
  const Registers& files = shader.registers;
  auto constants = std::make_shared<ShaderConstants>();
  constants->floats.resize(Registers::span(files.float_count, files.float_registers) * 4);
  constants->ints.resize(Registers::span(files.int_count, files.int_registers) * 4);
  constants->bools.resize(Registers::span(files.bool_count, files.bool_registers));

  // Constants that earlier passes assigned stay in the registers that the shader's own do not cover.
  add_given_constants(*constants, shader, stage, false);
  constants->named.resize(shader.uniforms.size());
  for (size_t i = 0; i < shader.uniforms.size(); ++i) {
    const UniformBinding& binding = shader.uniforms[i];
    std::vector<uint32_t> vectors = vectors_of(binding.source, *description_, words_, binding.kind);
    // A uniform named like one of the shader's register files goes into that file from register
    // binding.element on. Others go to named under their own index, which keeps that list in step
    // with uniforms.
    if (!shader.registers.floats.empty() && binding.uniform == shader.registers.floats) {
      into_file(constants->floats, binding.element, vectors, 4);
    } else if (!shader.registers.ints.empty() && binding.uniform == shader.registers.ints) {
      into_file(constants->ints, binding.element, vectors, 4);
    } else if (!shader.registers.bools.empty() && binding.uniform == shader.registers.bools) {
      into_file(constants->bools, binding.element, vectors, 1);
    } else {
      constants->named[i] = std::move(vectors);
    }
  }
  if (shader.preshader) {
    // Runs after the uniforms so that its results win. run_preshader can grow the vector it is
    // given, as chosen_element shows by passing an empty one, so the size is set again.
    run_preshader(*shader.preshader, *description_, words_, constants->floats);
    constants->floats.resize(Registers::span(files.float_count, files.float_registers) * 4);
  }
  add_given_constants(*constants, shader, stage, true);
  return constants;
}

void Effect::add_given_constants(ShaderConstants& constants, const Shader& shader, ShaderStage stage,
                                 bool of_this_pass) const {
  for (const GivenConstant& given : given_constants_) {
    // Compares with the open pass, so pass_ must hold a value; both callers of commit_constants
    // make sure of that.
    if (given.stage != stage || (given.pass == *pass_) != of_this_pass) continue;
    std::vector<uint32_t> vectors = given.words;
    // Rounds up to whole registers with zeros: 5 words become (5 + 3) / 4 * 4 = 8.
    vectors.resize((vectors.size() + 3) / 4 * 4);
    const ValueKind kind = given.file == ConstantFile::Float ? ValueKind::Float
                           : given.file == ConstantFile::Int ? ValueKind::Int
                                                             : ValueKind::Bool;
    for (uint32_t& word : vectors)
      word = converted(given.floats ? ParameterType::Float : ParameterType::Int, word, kind);
    if (given.file == ConstantFile::Float) into_file(constants.floats, given.first, vectors, 4);
    if (given.file == ConstantFile::Int) into_file(constants.ints, given.first, vectors, 4);
    if (given.file == ConstantFile::Bool) into_file(constants.bools, given.first, vectors, 1);
    // A source shader's uniforms that its HLSL places in these registers take this pass's constants; an earlier
    // pass's give way to the uniforms' own values, as the shader's own constants do.
    if (!of_this_pass) continue;
    for (size_t i = 0; i < shader.uniforms.size(); ++i) {
      const UniformBinding& binding = shader.uniforms[i];
      if (!binding.placed || binding.placed->file != given.file) continue;
      const uint32_t registers = binding.placed->columns ? binding.source.width : binding.source.vectors;
      for (uint32_t r = 0; r < registers; ++r) {
        // Where the uniform's register starts in the given words. With constants from register 4
        // and the uniform at 6, r = 1 gives (6 + 1 - 4) * 4 = 12. For a register before the given
        // ones the subtraction wraps around, and the first test below drops it.
        const size_t from = (size_t{binding.placed->first} + r - given.first) * 4;
        if (binding.placed->first + r < given.first || from >= given.words.size()) continue;
        for (uint32_t c = 0; c < 4; ++c) {
          // A register that holds a column spreads over the vectors: r = 1, c = 2 goes to 2 * 4 +
          // 1 = 9, against 1 * 4 + 2 = 6 for a row.
          const size_t at = binding.placed->columns ? c * 4 + r : r * 4 + c;
          if (at < constants.named[i].size() && from + c < given.words.size())
            constants.named[i][at] = converted(given.floats ? ParameterType::Float : ParameterType::Int,
                                               given.words[from + c], binding.kind);
        }
      }
    }
  }
}

void Effect::commit_constants() {
  // All fields are replaced together. The description stored here is what lets the next begin_pass
  // tell that the shaders are its own.
  state_->shaders = {.effect = description_,
                     .vertex_shader = vertex_shader_,
                     .pixel_shader = pixel_shader_,
                     .vertex_constants = constants_of(vertex_shader_, ShaderStage::Vertex),
                     .pixel_constants = constants_of(pixel_shader_, ShaderStage::Pixel)};
}

}  // namespace gfx::effect
