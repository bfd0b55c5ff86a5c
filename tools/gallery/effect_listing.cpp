/*
 * Turns an effect's description into JSON without needing a graphics device. Techniques hold
 * passes and passes hold states, each state written under a key that names it and with a value
 * that depends on the kind of its assignment. States given by a preshader are computed from the
 * parameters' initial values, so the listing shows them before anything is set. Raw 32-bit words
 * become numbers through `number_of`, by the type of the parameter or constant that holds them.
 */
#include "gallery/effect_listing.h"

#include <fmt/format.h>

#include <bit>
#include <vector>

#include "platform/gfx/effect/preshader_run.h"
#include "platform/gfx/effect/states.h"

namespace gallery {
namespace {

using formats::Json;
using namespace gfx::effect;

// The word is taken by its bits: 0x3F800000 is 1.0 as a float but 1065353216 as an integer. Any
// word other than 0 counts as 1 for a flag.
Json number_of(ParameterType type, uint32_t word) {
  if (type == ParameterType::Float) return std::bit_cast<float>(word);
  if (type == ParameterType::Bool) return word != 0 ? 1 : 0;
  return static_cast<int32_t>(word);
}

/// A number, a flat list of numbers, a string or null.
Json value_of(const Parameter& parameter) {
  if (parameter.parameter_class == ParameterClass::Object) {
    // Only the first object is looked at, and only a string has a value to show; textures,
    // samplers and the like give null.
    const auto* text = parameter.objects.empty() ? nullptr : std::get_if<std::string>(&parameter.objects[0]);
    return text ? Json(*text) : Json(nullptr);
  }
  if (parameter.value.empty()) return nullptr;
  if (parameter.value.size() == 1) return number_of(parameter.type_of_word(0), parameter.value[0]);
  Json list = Json::array();
  for (uint32_t i = 0; i < parameter.value.size(); ++i)
    list.push_back(number_of(parameter.type_of_word(i), parameter.value[i]));
  return list;
}

Json annotations_of(const std::vector<Parameter>& annotations) {
  Json json = Json::object();
  for (const Parameter& annotation : annotations) json[annotation.name] = value_of(annotation);
  return json;
}

// Classes for which the index is left out of the key when it is 0. Classes not named here count as
// indexed, so a new one shows its index until it is added.
bool is_indexed(StateClass state_class) {
  switch (state_class) {
    case StateClass::Render:
    case StateClass::Transform:
    case StateClass::Material:
    case StateClass::NPatchMode:
    case StateClass::Fvf:
    case StateClass::VertexShader:
    case StateClass::PixelShader: return false;
    default: return true;
  }
}

std::string state_key(const StateAssignment& state) {
  uint32_t operation = state.operation;
  uint32_t index = state.index;
  if (state.state_class == StateClass::Transform) {
    // World and texture transforms are numbered from their first.
    constexpr uint32_t texture_transform = 16, world_transform = 256;
    // Operation 17 becomes the first texture transform with index 1, and 258 the first world
    // transform with index 2. Below 16 the operation is its own first and the index is 0. The
    // index of the assignment itself is not used for transforms.
    const uint32_t first = operation >= world_transform     ? world_transform
                           : operation >= texture_transform ? texture_transform
                                                            : operation;
    index = operation - first;
    operation = first;
  }
  const std::string name(state_name(state.state_class, operation));
  // An unindexed class still shows an index above 0, which keeps world transform 2 apart from
  // world transform 0; the latter has the bare name.
  return is_indexed(state.state_class) || index > 0 ? fmt::format("{}[{}]", name, index) : name;
}

Json state_value(const StateAssignment& state, const Description& effect) {
  if (const auto* constant = std::get_if<StateConstant>(&state.value)) {
    // One word stands as a plain number; none gives an empty list.
    if (constant->words.size() == 1) return number_of(constant->type, constant->words[0]);
    Json list = Json::array();
    for (uint32_t word : constant->words) list.push_back(number_of(constant->type, word));
    return list;
  }
  if (const auto* reference = std::get_if<ParameterReference>(&state.value)) {
    // An index outside the parameters gives null, so it is checked at both ends before the name is
    // read.
    return reference->parameter >= 0 && reference->parameter < std::ssize(effect.parameters)
               ? Json(fmt::format("<{}>", effect.parameters[reference->parameter].name))
               : Json(nullptr);
  }
  if (const auto* shader = std::get_if<ShaderReference>(&state.value)) {
    return shader->shader >= 0 ? Json(fmt::format("shader {}", shader->shader)) : Json(nullptr);
  }
  // Worked out from the initial values, as the pass would apply it before any parameter is set.
  std::vector<std::vector<uint32_t>> words;
  // The words stand in the order of the effect's parameters, since a preshader's inputs refer to
  // them by that order. The copies are filled up with zeros, so a parameter without an initial
  // value reads as 0.
  for (const Parameter& parameter : effect.parameters) {
    words.push_back(parameter.value);
    words.back().resize(parameter.words());
  }
  std::vector<float> outputs;
  // An integer as the runtime takes it: towards zero, and the nearest end of the integers beyond them.
  const auto integer = [](float output) { return static_cast<int32_t>(word_of(ParameterType::Int, output)); };
  if (const auto* choice = std::get_if<ShaderChoice>(&state.value)) {
    run_preshader(choice->index, effect, words, outputs);
    // A preshader without an output picks element 0.
    const int32_t element = integer(outputs.empty() ? 0.0f : outputs[0]);
    return choice->parameter >= 0 && choice->parameter < std::ssize(effect.parameters)
               ? Json(fmt::format("<{}[{}]>", effect.parameters[choice->parameter].name, element))
               : Json(nullptr);
  }
  // The last kind of value; std::get throws if the state holds another.
  const auto& expression = std::get<StateExpression>(state.value);
  run_preshader(expression.program, effect, words, outputs);
  // The outputs are floats whatever the state's type, so 2.7 is listed as 2 for an integer and as
  // 1 for a flag.
  const auto number = [&](float output) -> Json {
    if (expression.type == ParameterType::Float) return output;
    if (expression.type == ParameterType::Bool) return output != 0 ? 1 : 0;
    return integer(output);
  };
  if (outputs.size() == 1) return number(outputs[0]);
  Json list = Json::array();
  for (float output : outputs) list.push_back(number(output));
  return list;
}

}  // namespace

Json effect_listing(const Description& effect) {
  Json techniques = Json::array();
  for (const Technique& technique : effect.techniques) {
    Json passes = Json::array();
    for (const Pass& pass : technique.passes) {
      Json states = Json::object();
      // States are keyed by name, so when two assignments of a pass have the same key, the later
      // one is what the listing shows.
      for (const StateAssignment& state : pass.states) states[state_key(state)] = state_value(state, effect);
      passes.push_back({{"name", pass.name}, {"annotations", annotations_of(pass.annotations)}, {"states", states}});
    }
    techniques.push_back(
        {{"name", technique.name}, {"annotations", annotations_of(technique.annotations)}, {"passes", passes}});
  }
  Json parameters = Json::array();
  for (const Parameter& parameter : effect.parameters) {
    parameters.push_back({{"name", parameter.name},
                          {"type", type_name(parameter.type)},
                          {"class", class_name(parameter.parameter_class)},
                          {"rows", parameter.rows},
                          {"columns", parameter.columns},
                          {"elements", parameter.elements},
                          {"semantic", parameter.semantic},
                          {"annotations", annotations_of(parameter.annotations)},
                          {"value", value_of(parameter)}});
  }
  return {{"techniques", techniques}, {"parameters", parameters}};
}

}  // namespace gallery
