/*
 * Serializes a CompiledEffect into the binary layout of compiled effects. The Writer appends
 * names, types and values to one body and keeps their offsets, writes the structure that refers to
 * them, and ends with the objects: strings, shaders and the resources of states. On the way
 * through parameters and passes, counters hand out object ids and expression blobs, so the order
 * of the visits is part of the result. Offsets count from the start of the body, which follows the
 * tag and the structure's offset.
 */
#include "formats/effect_writer.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "platform/data/byte_writer.h"
#include "platform/gfx/effect/states.h"

namespace formats {
namespace {

using namespace gfx::effect;

constexpr uint32_t effect_tag = 0xFEFF0901;
// Stands in for the technique when a state belongs to a parameter's sampler, and for the owner
// when that sampler has no parameter index, as in an annotation.
constexpr uint32_t parameter_technique = 0xFFFFFFFF;
constexpr uint32_t shared_flag = 1;

enum class ResourceUsage : uint32_t { Object = 0, ParameterName = 1, Expression = 2, ArraySelector = 3 };

// What a state needs beyond its inline value, with the place of that state. `owner` is the pass's
// index within the technique, or the parameter's for a sampler state. `data` is a view into the
// effect, whereas `text` is owned, because names are put together here.
struct Resource {
  uint32_t technique, owner, element, state;
  ResourceUsage usage;
  platform::ByteView data;
  std::string text;
};

// Serves for one `write`: the body, the counters and the lists are filled as it goes and not
// reset.
class Writer {
 public:
  explicit Writer(const CompiledEffect& effect) : effect_(effect) {}

  platform::Bytes write() {
    // Everything that the structure points at comes first, so that its offsets are known when it is written.
    std::vector<std::array<uint32_t, 4>> parameters;
    std::vector<std::vector<std::array<uint32_t, 2>>> parameter_annotations;
    for (uint32_t i = 0; i < effect_.parameters.size(); ++i) {
      const Parameter& parameter = effect_.parameters[i];
      const auto [type, value] = typed(parameter, i);
      parameters.push_back({type, value, parameter.shared ? shared_flag : 0, uint32_t(parameter.annotations.size())});
      parameter_annotations.push_back(annotations(parameter.annotations));
    }
    platform::ByteWriter techniques;
    // Techniques must follow the parameters, since both draw from `next_expression_`. They fill a
    // buffer of their own, because their names and values still go into the body.
    for (uint32_t t = 0; t < effect_.techniques.size(); ++t) write_technique(techniques, t);

    // From here on nothing but the structure and the objects may be appended, or the structure
    // would be torn apart.
    const uint32_t structure = body_.size();
    body_.write(uint32_t(effect_.parameters.size())).write(uint32_t(effect_.techniques.size())).write(0u);
    // One more than the highest id given out: 4 after three objects.
    body_.write(next_object_);
    for (size_t i = 0; i < parameters.size(); ++i) {
      for (uint32_t word : parameters[i]) body_.write(word);
      for (const auto& annotation : parameter_annotations[i]) body_.write(annotation[0]).write(annotation[1]);
    }
    body_.write_bytes(techniques.bytes());
    write_objects();

    platform::ByteWriter file;
    file.write(effect_tag).write(structure).write_bytes(body_.bytes());
    return file.take();
  }

 private:
  // The stored length counts the closing zero but not the padding: "ab" takes a length of 3, then
  // three bytes and one of padding.
  uint32_t name(std::string_view text) {
    const uint32_t offset = body_.size();
    body_.write(uint32_t(text.size() + 1)).write_bytes(platform::text_bytes(text)).write(uint8_t{0});
    pad();
    return offset;
  }

  void pad() {
    while (body_.size() % 4) body_.write(uint8_t{0});
  }

  /// A structure's members lie inside its type; the names of all go after it.
  uint32_t type(const Parameter& parameter) {
    const uint32_t offset = body_.size();
    write_member(parameter);
    // `exchange` empties the list for the next type. Patching waits until the whole tree is
    // written, as a name in the midst of it would part the members.
    for (const auto& [at, text] : std::exchange(member_names_, {})) body_.patch(at, name(text));
    return offset;
  }

  void write_member(const Parameter& member) {
    const size_t at = body_.size();
    body_.write(uint32_t(member.type)).write(uint32_t(member.parameter_class)).write(0u).write(0u);
    body_.write(member.elements);
    // The two zeros just written, 8 and 12 bytes in, are placeholders for the offsets of name and
    // semantic.
    member_names_.push_back({at + 8, member.name});
    member_names_.push_back({at + 12, member.semantic});
    switch (member.parameter_class) {
      case ParameterClass::Object: break;
      case ParameterClass::Struct:
        body_.write(uint32_t(member.members.size()));
        for (const Parameter& inner : member.members) write_member(inner);
        break;
      default: body_.write(member.columns).write(member.rows); break;
    }
  }

  std::array<uint32_t, 2> typed(const Parameter& parameter, std::optional<uint32_t> owner) {
    const uint32_t type_offset = type(parameter);
    const uint32_t value_offset = value(parameter, owner);
    return {type_offset, value_offset};
  }

  uint32_t value(const Parameter& parameter, std::optional<uint32_t> owner) {
    if (parameter.parameter_class != ParameterClass::Object) {
      const uint32_t offset = body_.size();
      // A value shorter than its type is filled up with zeros.
      for (uint32_t i = 0; i < parameter.words(); ++i)
        body_.write(i < parameter.value.size() ? parameter.value[i] : 0u);
      return offset;
    }
    // A sampler's states go before its value, which points at them.
    std::vector<std::vector<std::array<uint32_t, 4>>> samplers;
    // Samplers write their states in place; other objects leave only an id here, and any content
    // follows in `write_objects`.
    std::vector<uint32_t> ids;
    for (uint32_t element = 0; element < parameter.element_count(); ++element) {
      const Parameter::Object object =
          element < parameter.objects.size() ? parameter.objects[element] : Parameter::Object{};
      if (const auto* sampler = std::get_if<Parameter::Sampler>(&object)) {
        std::vector<std::array<uint32_t, 4>> states;
        for (uint32_t s = 0; s < sampler->states.size(); ++s) {
          states.push_back(
              state(sampler->states[s], {parameter_technique, owner.value_or(parameter_technique), element, s}));
        }
        samplers.push_back(std::move(states));
      } else {
        ids.push_back(object_id(object));
      }
    }
    const uint32_t offset = body_.size();
    for (const auto& states : samplers) {
      body_.write(uint32_t(states.size()));
      for (const auto& words : states) {
        for (uint32_t word : words) body_.write(word);
      }
    }
    for (uint32_t id : ids) body_.write(id);
    return offset;
  }

  uint32_t object_id(const Parameter::Object& object) {
    // Even an empty object, or a shader with a negative index, takes an id, though `write_objects`
    // then stores nothing for it.
    const uint32_t id = next_object_++;
    if (const auto* text = std::get_if<std::string>(&object)) {
      strings_.push_back({id, *text});
    } else if (const auto* shader = std::get_if<Parameter::ShaderObject>(&object); shader && shader->shader >= 0) {
      shader_objects_.push_back({id, uint32_t(shader->shader)});
    }
    return id;
  }

  std::vector<std::array<uint32_t, 2>> annotations(const std::vector<Parameter>& list) {
    std::vector<std::array<uint32_t, 2>> entries;
    for (const Parameter& annotation : list) entries.push_back(typed(annotation, std::nullopt));
    return entries;
  }

  std::array<uint32_t, 4> state(const StateAssignment& state, Resource place) {
    // Transforms come in ranges that share one number: operation 259 is looked up as 256, and 17
    // as 16. Smaller operations, and those of other classes, stand for themselves.
    const uint32_t base = state.state_class == StateClass::Transform && state.operation >= 256  ? 256
                          : state.state_class == StateClass::Transform && state.operation >= 16 ? 16
                                                                                                : state.operation;
    const auto number = state_number(state.state_class, base);
    if (!number)
      throw std::invalid_argument(
          fmt::format("state {} of class {} has no number", state.operation, int(state.state_class)));

    // A parameter reference or an expression keeps this scalar shape, whose value has no words of
    // its own and so is written as zero.
    Parameter value{.type = ParameterType::Int, .parameter_class = ParameterClass::Scalar, .rows = 1, .columns = 1};
    if (const auto* constant = std::get_if<StateConstant>(&state.value)) {
      value.type = constant->type;
      // Four words make a vector of four columns; one word, or none, a scalar.
      value.columns = std::max<uint32_t>(1, constant->words.size());
      value.parameter_class = value.columns > 1 ? ParameterClass::Vector : ParameterClass::Scalar;
      value.value = constant->words;
    } else if (const auto* shader = std::get_if<ShaderReference>(&state.value)) {
      value = {.type = state.state_class == StateClass::VertexShader ? ParameterType::VertexShader
                                                                     : ParameterType::PixelShader,
               .parameter_class = ParameterClass::Object};
      // The bytecode travels as a resource; a negative index adds none. Either way the inline
      // value is just the id of an empty object.
      if (shader->shader >= 0)
        resources_.push_back(with(place, ResourceUsage::Object, effect_.shaders.at(shader->shader)));
      value.objects = {std::monostate{}};
    } else if (const auto* reference = std::get_if<ParameterReference>(&state.value)) {
      Resource resource = with(place, ResourceUsage::ParameterName, {});
      resource.text = reference_name(*reference);
      resources_.push_back(resource);
    } else if (const auto* expression = std::get_if<StateExpression>(&state.value)) {
      value.type = expression->type;
      // Blobs are taken strictly in the order of visits; `at` throws when the effect brings too
      // few.
      resources_.push_back(with(place, ResourceUsage::Expression, effect_.expressions.at(next_expression_++)));
    } else if (const auto* choice = std::get_if<ShaderChoice>(&state.value)) {
      value = {.type = state.state_class == StateClass::VertexShader ? ParameterType::VertexShader
                                                                     : ParameterType::PixelShader,
               .parameter_class = ParameterClass::Object};
      value.objects = {std::monostate{}};
      Resource resource = with(place, ResourceUsage::ArraySelector, effect_.expressions.at(next_expression_++));
      resource.text = effect_.parameters.at(choice->parameter).name;
      resources_.push_back(resource);
    }
    const auto [type_offset, value_offset] = typed(value, std::nullopt);
    return {*number, state.index, type_offset, value_offset};
  }

  static Resource with(Resource place, ResourceUsage usage, platform::ByteView data) {
    place.usage = usage;
    place.data = data;
    return place;
  }

  std::string reference_name(const ParameterReference& reference) const {
    const Parameter* at = &effect_.parameters.at(reference.parameter);
    std::string text = at->name;
    bool array = at->is_array();
    // Where an array holds structures, an index and a member take turns: path {2, 0} on an array
    // `lights` gives "lights[2].color" if `color` is its first member. After an index `array` is
    // false, so the next step names a member.
    for (uint32_t step : reference.path) {
      if (array) {
        text += fmt::format("[{}]", step);
        array = false;
      } else {
        at = &at->members.at(step);
        text += "." + at->name;
        array = at->is_array();
      }
    }
    return text;
  }

  // Works in two rounds. The first puts names, annotations and state values into the body and
  // collects their offsets; the second writes counts and offsets to `out`, where they have to lie
  // in one piece.
  void write_technique(platform::ByteWriter& out, uint32_t index) {
    const Technique& technique = effect_.techniques[index];
    const auto technique_annotations = annotations(technique.annotations);
    struct Written {
      uint32_t name;
      std::vector<std::array<uint32_t, 2>> annotations;
      std::vector<std::array<uint32_t, 4>> states;
    };
    std::vector<Written> passes;
    for (uint32_t p = 0; p < technique.passes.size(); ++p) {
      const Pass& pass = technique.passes[p];
      Written written{name(pass.name), annotations(pass.annotations), {}};
      for (uint32_t s = 0; s < pass.states.size(); ++s)
        written.states.push_back(state(pass.states[s], {index, p, 0, s}));
      passes.push_back(std::move(written));
    }
    out.write(name(technique.name)).write(uint32_t(technique.annotations.size())).write(uint32_t(passes.size()));
    for (const auto& annotation : technique_annotations) out.write(annotation[0]).write(annotation[1]);
    for (const Written& pass : passes) {
      out.write(pass.name).write(uint32_t(pass.annotations.size())).write(uint32_t(pass.states.size()));
      for (const auto& annotation : pass.annotations) out.write(annotation[0]).write(annotation[1]);
      for (const auto& words : pass.states) {
        for (uint32_t word : words) out.write(word);
      }
    }
  }

  // The size leaves out the padding, which keeps the next word on a multiple of four.
  void write_sized(platform::ByteView data) {
    body_.write(uint32_t(data.size())).write_bytes(data);
    pad();
  }

  void write_objects() {
    // Objects without content are not counted here, so this number can be lower than the ids
    // suggest.
    body_.write(uint32_t(strings_.size() + shader_objects_.size())).write(uint32_t(resources_.size()));
    for (const auto& [id, text] : strings_) {
      body_.write(id);
      std::string stored = text;
      stored.push_back('\0');
      write_sized(platform::text_bytes(stored));
    }
    for (const auto& [id, shader] : shader_objects_) {
      body_.write(id);
      write_sized(effect_.shaders.at(shader));
    }
    for (const Resource& resource : resources_) {
      body_.write(resource.technique).write(resource.owner).write(resource.element).write(resource.state);
      body_.write(uint32_t(resource.usage));
      if (resource.usage == ResourceUsage::ParameterName) {
        std::string stored = resource.text;
        stored.push_back('\0');
        write_sized(platform::text_bytes(stored));
      } else if (resource.usage == ResourceUsage::ArraySelector) {
        // The name of the array, then the expression that picks its element.
        std::string stored = resource.text;
        stored.push_back('\0');
        platform::ByteWriter selector;
        // The name has a size and padding of its own inside the blob. For "vs" that is a size of
        // 3, three bytes and one of padding, so the expression starts at byte 8.
        selector.write(uint32_t(stored.size())).write_bytes(platform::text_bytes(stored));
        while (selector.size() % 4 != 0) selector.write(uint8_t{0});
        selector.write_bytes(resource.data);
        write_sized(selector.bytes());
      } else {
        write_sized(resource.data);
      }
    }
  }

  // Must outlive the Writer, as the resources hold views into it.
  const CompiledEffect& effect_;
  platform::ByteWriter body_;
  uint32_t next_object_ = 1;
  size_t next_expression_ = 0;
  std::vector<std::pair<size_t, std::string>> member_names_;
  std::vector<std::pair<uint32_t, std::string>> strings_;
  std::vector<std::pair<uint32_t, uint32_t>> shader_objects_;
  std::vector<Resource> resources_;
};

}  // namespace

platform::Bytes write_compiled_effect(const CompiledEffect& effect) { return Writer(effect).write(); }

}  // namespace formats
