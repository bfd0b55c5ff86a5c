/*
 * Turns the bytes of a compiled effect into a `Description`, or into one line of text that says
 * why it cannot. `read_compiled_effect` hands the bytes to a `Reader`, which walks the structure
 * twice: the first walk ends by collecting objects and resources, and the second uses them to fill
 * in shaders, names and expressions. During a walk, states hold placeholders while bytecode
 * gathers in lists whose order ties each piece to its state, so reading, resolving and translating
 * must visit states in the same order. The bytecode is then translated, first in a child process
 * unless all of it is already remembered, and then here.
 */
#include "platform/gfx/effect/compiled_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "platform/data/byte_reader.h"
#include "platform/gfx/effect/bytecode.h"
#include "platform/gfx/effect/child_process.h"
#include "platform/gfx/effect/states.h"

namespace gfx::effect {
namespace {

using platform::ByteReader;
using platform::ByteView;
using platform::MalformedData;

constexpr uint32_t effect_tag = 0xFEFF0901;
constexpr size_t header_size = 8;  // The tag and the place of the structure; every offset counts from the end of it.
constexpr uint32_t shared_flag = 1;
constexpr uint32_t preshader_version = 0x46580201;    // The first token of an expression.
constexpr uint32_t parameter_technique = 0xFFFFFFFF;  // A resource of a parameter's sampler state, not of a pass.
// Bounds the recursion of `read_type`, and with it that of the functions that later walk a
// parameter's members.
constexpr int max_type_depth = 8;
// Offsets may point many times at the same bytes, so what the reader makes of them is limited to a few times the file.
constexpr size_t words_per_file_byte = 16;
// Added whatever the file's size: a file of 1000 bytes may make 1000 * 16 + 65536 = 81536 words.
constexpr size_t spare_words = 1 << 16;
/// The longest that the translation of an effect's bytecode may take; the tests' effects take about a millisecond.
constexpr std::chrono::seconds translation_time_limit{5};
/// The most that the child that translates says: why the bytecode does not translate.
constexpr size_t max_translation_answer = 64 * 1024;
/// How much bytecode the process remembers as translated without harm, so that an effect loaded again costs no child.
constexpr size_t max_proven_bytes = 4 << 20;

/// What the resource section adds to a state: its shader, the name of the parameter it takes, or its expression.
enum class ResourceUsage : uint32_t { Object = 0, ParameterName = 1, Expression = 2, ArraySelector = 3 };

// `data` is a view into the file, not a copy.
struct Resource {
  ResourceUsage usage;
  ByteView data;
};

/// Technique (or `parameter_technique`), pass (or parameter), element of the parameter, state.
using ResourceKey = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>;

/// Where a state lies, for its resource.
struct StatePlace {
  // State 2 of pass 1 in technique 0 is {0, 1, 0, 2}. State 2 in the sampler at element 1 of
  // parameter 3 is {0xFFFFFFFF, 3, 1, 2}.
  uint32_t technique;
  uint32_t owner;
  uint32_t element;
  uint32_t state;
};

// Rounds up to whole words of 4 bytes: 5 gives 8, and 8 stays 8.
uint32_t padded(uint32_t size) { return (size + 3) & ~3u; }

bool is_shader_type(ParameterType type) {
  return type == ParameterType::VertexShader || type == ParameterType::PixelShader;
}

// Relies on the sampler types having consecutive numbers, 10 to 14.
bool is_sampler_type(ParameterType type) {
  return type >= ParameterType::Sampler && type <= ParameterType::SamplerCube;
}

// Holds views into the caller's bytes, which must stay in place until `read` returns; the
// description that it makes owns its names and values.
class Reader {
 public:
  // The `min` keeps `subspan` within a file shorter than the header, which is then an empty body.
  explicit Reader(ByteView file) : file_(file), body_(file.subspan(std::min(file.size(), header_size))) {
    budget_ = file.size() * words_per_file_byte + spare_words;
  }

  Description read() {
    ByteReader header(file_);
    if (header.read<uint32_t>() != effect_tag) throw MalformedData("it is not a compiled effect");
    structure_ = header.read<uint32_t>();

    // The objects and resources follow the techniques, but the parameters and passes refer to them: a first reading
    // finds them, and a second one makes the description with them.
    parse();
    // States refer to shaders by their position in this list, and expressions are matched by
    // theirs, so the second reading has to start with both empty.
    shaders_.clear();
    expressions_.clear();
    // The second reading spends the same words again, so it gets a full budget of its own.
    budget_ = file_.size() * words_per_file_byte + spare_words;
    Description description = parse();
    try_translation_apart(description);
    // What the child translated ends with the child, which sends back only text. The description
    // is filled by translating once more in this process.
    translate(description);
    return description;
  }

 private:
  Description parse() {
    ByteReader in(body_);
    in.seek(structure_);
    const auto parameter_count = in.read<uint32_t>();
    const auto technique_count = in.read<uint32_t>();
    in.skip(sizeof(uint32_t));
    // Kept from the head of the structure because `object_of` checks ids against it while the
    // parameters are read, long before `read_objects` reaches the objects.
    object_count_ = in.read<uint32_t>();

    Description description;
    constexpr size_t parameter_entry = 4 * sizeof(uint32_t);
    constexpr size_t technique_entry = 3 * sizeof(uint32_t);
    // Dividing what remains, instead of multiplying the count, cannot overflow. With 100 bytes
    // left there is room for 100 / 16 = 6 parameters, so a count of 7 is refused before the vector
    // grows.
    if (parameter_count > in.remaining() / parameter_entry)
      throw MalformedData("it counts more parameters than it holds");
    for (uint32_t index = 0; index < parameter_count; ++index) {
      description.parameters.push_back(read_parameter(in, index));
    }
    if (technique_count > in.remaining() / technique_entry)
      throw MalformedData("it counts more techniques than it holds");
    for (uint32_t index = 0; index < technique_count; ++index) {
      description.techniques.push_back(read_technique(in, index));
    }
    read_objects(in);
    // Has to wait until here: a sampler state of an early parameter may name a later one, so names
    // can only be looked up once the list of parameters is complete.
    resolve_references(description);
    return description;
  }

  Parameter read_parameter(ByteReader& in, uint32_t index) {
    const auto type_offset = in.read<uint32_t>();
    const auto value_offset = in.read<uint32_t>();
    const auto flags = in.read<uint32_t>();
    const auto annotation_count = in.read<uint32_t>();
    // Only the owner of this place is used, by `read_value`, which numbers elements and states
    // itself.
    Parameter parameter = read_typed(type_offset, value_offset, StatePlace{parameter_technique, index, 0, 0});
    parameter.shared = (flags & shared_flag) != 0;
    parameter.annotations = read_annotations(in, annotation_count);
    return parameter;
  }

  std::vector<Parameter> read_annotations(ByteReader& in, uint32_t count) {
    constexpr size_t annotation_entry = 2 * sizeof(uint32_t);
    if (count > in.remaining() / annotation_entry) throw MalformedData("it counts more annotations than it holds");
    std::vector<Parameter> annotations;
    for (uint32_t i = 0; i < count; ++i) {
      const auto type_offset = in.read<uint32_t>();
      const auto value_offset = in.read<uint32_t>();
      annotations.push_back(read_typed(type_offset, value_offset, std::nullopt));
    }
    return annotations;
  }

  Technique read_technique(ByteReader& in, uint32_t index) {
    Technique technique{.name = read_name(in.read<uint32_t>())};
    const auto annotation_count = in.read<uint32_t>();
    const auto pass_count = in.read<uint32_t>();
    technique.annotations = read_annotations(in, annotation_count);
    constexpr size_t pass_entry = 3 * sizeof(uint32_t);
    if (pass_count > in.remaining() / pass_entry) throw MalformedData("a technique counts more passes than it holds");
    for (uint32_t pass = 0; pass < pass_count; ++pass) technique.passes.push_back(read_pass(in, index, pass));
    return technique;
  }

  Pass read_pass(ByteReader& in, uint32_t technique, uint32_t index) {
    Pass pass{.name = read_name(in.read<uint32_t>())};
    const auto annotation_count = in.read<uint32_t>();
    const auto state_count = in.read<uint32_t>();
    pass.annotations = read_annotations(in, annotation_count);
    pass.states = read_states(in, state_count, technique, index, 0);
    return pass;
  }

  std::vector<StateAssignment> read_states(ByteReader& in, uint32_t count, uint32_t technique, uint32_t owner,
                                           uint32_t element) {
    constexpr size_t state_entry = 4 * sizeof(uint32_t);
    if (count > in.remaining() / state_entry) throw MalformedData("it counts more states than it holds");
    std::vector<StateAssignment> states;
    for (uint32_t i = 0; i < count; ++i) states.push_back(read_state(in, {technique, owner, element, i}));
    return states;
  }

  StateAssignment read_state(ByteReader& in, const StatePlace& place) {
    const auto number = in.read<uint32_t>();
    const auto index = in.read<uint32_t>();
    const auto type_offset = in.read<uint32_t>();
    const auto value_offset = in.read<uint32_t>();
    const StateInfo* info = state_of_number(number);
    if (!info) throw MalformedData(fmt::format("state number {} is not known", number));

    StateAssignment state{.state_class = info->state_class, .operation = info->operation, .index = index};
    // Transforms that share a state number differ by index, so the index is folded into the
    // operation: operation n with index 2 becomes n + 2.
    if (info->state_class == StateClass::Transform) state.operation += index;
    // Finds nothing during the first reading, when `resources_` is still empty. Each state is then
    // read as a plain value, and the second reading replaces that result.
    const auto resource = resources_.find({place.technique, place.owner, place.element, place.state});
    if (resource != resources_.end()) {
      switch (resource->second.usage) {
        // The name outweighs any value stored with the state, which is not read at all. Only a
        // placeholder is set until `resolve_states`.
        case ResourceUsage::ParameterName: state.value = named_reference(text_of(resource->second.data)); return state;
        case ResourceUsage::Expression: {
          // Read for its type alone, which says what the outputs become. The program stays empty
          // until `translate_expressions` fills it.
          const Parameter typed = read_typed(type_offset, value_offset, std::nullopt);
          pending_expressions_.push_back(resource->second.data);
          state.value = StateExpression{.type = typed.type};
          return state;
        }
        case ResourceUsage::ArraySelector: {
          if (info->state_class != StateClass::VertexShader && info->state_class != StateClass::PixelShader)
            throw MalformedData(
                fmt::format("{} chooses its value from an array, which only a shader does", info->name));
          const auto [array, expression] = selector_of(resource->second.data);
          // Name and expression queue separately: the name is found again through the negative
          // number, the expression by its turn.
          const ParameterReference named = named_reference(array);
          pending_expressions_.push_back(expression);
          state.value = ShaderChoice{.parameter = named.parameter};
          return state;
        }
        case ResourceUsage::Object: break;
      }
    }

    const Parameter value = read_typed(type_offset, value_offset, place);
    if (is_shader_type(value.type)) {
      // Type and class are read independently, so a shader type may come with a class other than
      // `Object`. Such a value has no objects, and the state gets -1, which is NULL.
      const auto* object = value.objects.empty() ? nullptr : std::get_if<Parameter::ShaderObject>(&value.objects[0]);
      int shader = object ? object->shader : -1;
      // Bytecode in a resource replaces the shader that the state's own object gave.
      if (resource != resources_.end()) shader = add_shader(resource->second.data);
      state.value = ShaderReference{shader};
    } else if (value.parameter_class == ParameterClass::Object) {
      state.value = StateConstant{.type = value.type, .words = {0}};  // An object given by value is NULL.
    } else {
      state.value = StateConstant{.type = value.type, .words = value.value};
    }
    return state;
  }

  /// An array selector's parts: the name of the array, as a name is stored, then the expression that picks its
  /// element, from its version token on.
  static std::pair<std::string_view, ByteView> selector_of(ByteView data) {
    // With a name of 5 bytes, the size takes bytes 0 to 3, the name 4 to 8 and the padding 9 to
    // 11, so the expression starts at byte 12.
    ByteReader in(data);
    const auto size = in.read<uint32_t>();
    const std::string_view name = text_of(in.read_bytes(size));
    in.skip(std::min<size_t>(padded(size) - size, in.remaining()));
    // Taken before the version token is read, because that read moves the position and the
    // expression must include its token.
    const ByteView expression = data.subspan(in.position());
    if (in.remaining() < sizeof(uint32_t) || in.read<uint32_t>() != preshader_version)
      throw MalformedData(fmt::format("the choice from {} holds no expression after its name", name));
    return {name, expression};
  }

  /// A type and a value. `place` names where a sampler's states find their resources; annotations have none.
  Parameter read_typed(uint32_t type_offset, uint32_t value_offset, std::optional<StatePlace> place) {
    // Type and value each get a reader of their own, so following the offsets leaves the caller's
    // position in its table unchanged.
    ByteReader type(body_);
    type.seek(type_offset);
    Parameter parameter = read_type(type, 0);
    ByteReader value(body_);
    value.seek(value_offset);
    read_value(parameter, value, place);
    return parameter;
  }

  Parameter read_type(ByteReader& in, int depth) {
    if (depth > max_type_depth) throw MalformedData("its structures nest too deeply");
    Parameter parameter;
    // The limits are one past the last enumerator, 19 for types and 5 for classes, so the casts
    // can only give values that the enumerations name.
    parameter.type = static_cast<ParameterType>(checked_below(in.read<uint32_t>(), 20, "type"));
    parameter.parameter_class = static_cast<ParameterClass>(checked_below(in.read<uint32_t>(), 6, "class"));
    parameter.name = read_name(in.read<uint32_t>());
    parameter.semantic = read_name(in.read<uint32_t>());
    parameter.elements = in.read<uint32_t>();
    switch (parameter.parameter_class) {
      case ParameterClass::Object: break;
      case ParameterClass::Struct: {
        const auto member_count = in.read<uint32_t>();
        // The five words that every type starts with: type, class, name, semantic and elements. An
        // object has no more than these, so a member cannot be smaller.
        constexpr size_t smallest_type = 5 * sizeof(uint32_t);
        if (member_count > in.remaining() / smallest_type)
          throw MalformedData("a structure counts more members than it holds");
        for (uint32_t i = 0; i < member_count; ++i) {
          parameter.members.push_back(read_type(in, depth + 1));
          // Members are charged here because many parameters may point at the same type, each
          // getting its own copy of the tree.
          spend(1);
        }
        break;
      }
      default:
        // Columns are stored before rows for numeric classes.
        parameter.columns = in.read<uint32_t>();
        parameter.rows = in.read<uint32_t>();
        if (parameter.rows > 4 || parameter.columns > 4)
          throw MalformedData("a parameter has more than 4 rows or columns");
        break;
    }
    return parameter;
  }

  void read_value(Parameter& parameter, ByteReader& in, const std::optional<StatePlace>& place) {
    const uint64_t words = count_words(parameter, 0);
    if (words > in.remaining() / sizeof(uint32_t))
      throw MalformedData(fmt::format("the value of {} is cut off", parameter.name));
    spend(words);
    if (parameter.parameter_class != ParameterClass::Object) {
      parameter.value = in.read_array<uint32_t>(words);
      return;
    }
    // An object's words in `value` stay 0, one per element, and what it really holds goes to
    // `objects`. Since each element counts as one word, the check above also bounds this loop by
    // the bytes that remain.
    parameter.value.assign(words, 0);
    for (uint32_t element = 0; element < parameter.element_count(); ++element) {
      if (is_sampler_type(parameter.type)) {
        // A sampler's element is a count followed directly by that many states, where other
        // objects have just an id.
        const auto count = in.read<uint32_t>();
        // Only a parameter's own samplers have resources; an annotation's take none.
        const uint32_t owner = place ? place->owner : parameter_technique;
        parameter.objects.emplace_back(Parameter::Sampler{read_states(in, count, parameter_technique, owner, element)});
      } else {
        parameter.objects.push_back(object_of(parameter.type, in.read<uint32_t>()));
      }
    }
  }

  /// The words of a parameter, counted without overflow: a count beyond the file is caught before anything grows.
  uint64_t count_words(const Parameter& parameter, int depth) const {
    uint64_t element = 0;
    switch (parameter.parameter_class) {
      case ParameterClass::Object: element = 1; break;
      case ParameterClass::Struct:
        for (const Parameter& member : parameter.members) element += count_words(member, depth + 1);
        break;
      default: element = uint64_t{parameter.rows} * parameter.columns; break;
    }
    return std::min(element * parameter.element_count(), uint64_t{1} << 40);
  }

  Parameter::Object object_of(ParameterType type, uint32_t id) {
    // Id 0 is accepted even when the effect counts no objects.
    if (id >= object_count_ && id != 0) throw MalformedData(fmt::format("object {} lies beyond the objects", id));
    // Missing data is no error: a string becomes empty and a shader NULL. The whole first reading
    // goes this way, as `objects_` is filled only at its end.
    const auto data = objects_.find(id);
    if (type == ParameterType::String) {
      return data != objects_.end() ? std::string(text_of(data->second)) : std::string();
    }
    if (is_shader_type(type)) {
      return Parameter::ShaderObject{data != objects_.end() && !data->second.empty() ? add_shader(data->second) : -1};
    }
    return std::monostate{};
  }

  // Stands last in the structure, so it runs with the reader just behind the last technique. When
  // an id or a place occurs twice, the later entry replaces the earlier one.
  void read_objects(ByteReader& in) {
    const auto object_count = in.read<uint32_t>();
    const auto resource_count = in.read<uint32_t>();
    for (uint32_t i = 0; i < object_count; ++i) {
      const auto id = in.read<uint32_t>();
      objects_[id] = read_sized(in);
    }
    for (uint32_t i = 0; i < resource_count; ++i) {
      const auto technique = in.read<uint32_t>();
      const auto owner = in.read<uint32_t>();
      const auto element = in.read<uint32_t>();
      const auto state = in.read<uint32_t>();
      const auto usage = in.read<uint32_t>();
      // Checked before the cast because the switch in `read_state` has no default: an unknown use
      // would pass through it and be taken for a plain value.
      if (usage > static_cast<uint32_t>(ResourceUsage::ArraySelector))
        throw MalformedData("a resource has no known use");
      resources_[{technique, owner, element, state}] = {static_cast<ResourceUsage>(usage), read_sized(in)};
    }
  }

  static ByteView read_sized(ByteReader& in) {
    const auto size = in.read<uint32_t>();
    const ByteView data = in.read_bytes(size);
    // The padding after the last block may be absent, so no more is skipped than remains.
    in.skip(std::min<size_t>(padded(size) - size, in.remaining()));
    return data;
  }

  std::string read_name(uint32_t offset) {
    ByteReader in(body_);
    in.seek(offset);
    const auto size = in.read<uint32_t>();
    // Charged by size, because any number of parameters may point at one long name and each makes
    // its own copy. A name of 10 bytes costs 2 words.
    spend(size / sizeof(uint32_t));
    return std::string(text_of(in.read_bytes(size)));
  }

  // Cuts at the first NUL; text without one is kept whole, since `find` then gives `npos`. The
  // result is a view into `data`.
  static std::string_view text_of(ByteView data) {
    std::string_view text = platform::as_text(data);
    return text.substr(0, text.find('\0'));
  }

  static uint32_t checked_below(uint32_t value, uint32_t limit, const char* what) {
    if (value >= limit) throw MalformedData(fmt::format("a parameter's {} {} is not known", what, value));
    return value;
  }

  // To be called before the growth that it pays for. The comparison comes first because the budget
  // is unsigned and would wrap around below 0.
  void spend(uint64_t words) {
    if (words > budget_) throw MalformedData("it makes far more of its bytes than it holds");
    budget_ -= words;
  }

  // Gives the shader's index, which will also be its index in `Description::shaders`. Blocks are
  // compared by where they start, not by content: states that share one block share one shader,
  // while equal bytes stored in two places make two.
  int add_shader(ByteView bytecode) {
    const auto known = std::ranges::find_if(shaders_, [&](ByteView other) { return other.data() == bytecode.data(); });
    if (known != shaders_.end()) return static_cast<int>(known - shaders_.begin());
    shaders_.push_back(bytecode);
    return static_cast<int>(shaders_.size() - 1);
  }

  /// A parameter name as the resources give it: "Name", "Name[2]" or "Name.Member".
  ParameterReference named_reference(std::string_view text) {
    // Names are kept as negative numbers until they are resolved: the first becomes -1, the second
    // -2, and -1 - (-2) = 1 leads back to the second. Indexes of real parameters are 0 or more, so
    // the two cannot be confused.
    pending_names_.emplace_back(text);
    return {.parameter = -1 - static_cast<int>(pending_names_.size() - 1)};
  }

  /// In the order of reading, which is that of the expressions.
  void resolve_references(Description& description) {
    for (Parameter& parameter : description.parameters) {
      for (Parameter::Object& object : parameter.objects) {
        if (auto* sampler = std::get_if<Parameter::Sampler>(&object)) resolve_states(sampler->states, description);
      }
    }
    for (Technique& technique : description.techniques) {
      for (Pass& pass : technique.passes) resolve_states(pass.states, description);
    }
    // `parse` runs twice, and both the negative numbers and the turns of the expressions count
    // from the start of these lists.
    pending_names_.clear();
    pending_expressions_.clear();
    next_expression_ = 0;
  }

  void resolve_states(std::vector<StateAssignment>& states, const Description& description) {
    for (StateAssignment& state : states) {
      if (auto* reference = std::get_if<ParameterReference>(&state.value); reference && reference->parameter < 0) {
        *reference = resolve_name(pending_names_.at(-1 - reference->parameter), description);
      } else if (std::holds_alternative<StateExpression>(state.value)) {
        // Moves the expression from the order of reading to the order of this walk, which
        // `translate_expressions` repeats. Each expression or choice must take exactly one entry,
        // or all later states would get the wrong program.
        expressions_.push_back(pending_expressions_.at(next_expression_++));
      } else if (auto* choice = std::get_if<ShaderChoice>(&state.value)) {
        if (choice->parameter < 0)
          choice->parameter = shader_array(pending_names_.at(-1 - choice->parameter), state, description);
        expressions_.push_back(pending_expressions_.at(next_expression_++));
      }
    }
  }

  // Compares the whole name exactly and gives the first match, or -1. Unlike `reference_named`, it
  // does not take "Name[2]" or "Name.Member" apart.
  static int find_parameter(const Description& description, std::string_view name) {
    const auto& parameters = description.parameters;
    const auto found = std::ranges::find(parameters, name, &Parameter::name);
    return found != parameters.end() ? static_cast<int>(found - parameters.begin()) : -1;
  }

  /// The top-level array of shaders of the state's stage that a choice names.
  static int shader_array(std::string_view name, const StateAssignment& state, const Description& description) {
    const int index = find_parameter(description, name);
    const ParameterType wanted =
        state.state_class == StateClass::VertexShader ? ParameterType::VertexShader : ParameterType::PixelShader;
    // The test for -1 has to come first, since the others use the index.
    if (index < 0 || description.parameters[index].type != wanted || !description.parameters[index].is_array())
      throw MalformedData(fmt::format("a shader is chosen from {}, which is no array of such shaders", name));
    return index;
  }

  static ParameterReference resolve_name(std::string_view text, const Description& description) {
    auto reference = reference_named(description.parameters, text);
    if (!reference) throw MalformedData(fmt::format("a state takes {}, which is no parameter", text));
    return *std::move(reference);
  }

  // libmojoshader crashes on some bytecode that it should refuse, and a library that crashes on some input may hang on
  // other input. Bytecode that this process has not yet seen translated is therefore translated first in a child
  // process, within a time limit; only when the child gets through does it happen here, where the same bytes take the
  // library the same way.
  void try_translation_apart(const Description& description) {
    std::vector<ByteView> blobs = shaders_;
    blobs.insert(blobs.end(), expressions_.begin(), expressions_.end());
    // An effect without any bytecode passes this check too, because `all_of` holds for an empty
    // list, and so starts no child.
    if (proven(blobs)) return;
    // The answer is empty when everything translates and otherwise the reason. No exception may
    // carry it, since only bytes come back from the child. The work in the child does not touch
    // `Proven`, whose lock another thread may have held at the fork.
    ChildProcess child([&](std::string_view) {
      try {
        Description copy = description;
        translate(copy);
        return std::string();
      } catch (const MalformedData& error) {
        return std::string(error.what());
      }
    });
    const ChildOutput trial = child.ask({}, translation_time_limit, max_translation_answer);
    // The failure completes the sentence: "its shader translator crashed (SIGSEGV)".
    if (!trial.failure.empty()) throw MalformedData(fmt::format("its shader translator {}", trial.failure));
    // The text becomes the one line that the caller gets, so control characters such as a line
    // break are refused. The test for c >= 0 lets bytes above 127 pass where `char` is signed.
    if (std::ranges::any_of(trial.bytes, [](char c) { return c >= 0 && c < ' '; }))
      throw MalformedData("its shader translator gave a malformed answer");
    if (!trial.bytes.empty()) throw MalformedData(trial.bytes);
    remember_proven(blobs);
  }

  /// Bytecode translated in a child without harm, by its bytes.
  struct Proven {
    std::mutex lock;
    std::set<std::string, std::less<>> blobs;
    size_t bytes = 0;
  };

  // One store for the whole process, made at first use and shared by all readers, hence the lock.
  static Proven& proven_bytecode() {
    static Proven proven;
    return proven;
  }

  static bool proven(const std::vector<ByteView>& blobs) {
    Proven& proven = proven_bytecode();
    const std::lock_guard lock(proven.lock);
    // One unknown block is enough to send the whole effect to a child. The set's `std::less<>`
    // lets it look up a view without copying the bytes into a string.
    return std::ranges::all_of(blobs, [&](ByteView blob) { return proven.blobs.contains(platform::as_text(blob)); });
  }

  static void remember_proven(const std::vector<ByteView>& blobs) {
    Proven& proven = proven_bytecode();
    const std::lock_guard lock(proven.lock);
    for (ByteView blob : blobs) {
      // Stops at the limit and forgets nothing. Blocks left out are translated in a child again at
      // the next load.
      if (proven.bytes + blob.size() > max_proven_bytes) return;
      // Only a block that is new to the set adds to the count, so the same bytes met twice are
      // counted once.
      if (proven.blobs.emplace(platform::as_text(blob)).second) proven.bytes += blob.size();
    }
  }

  // Changes nothing in the reader, so it can run on the copy in the child and then on the real
  // description from the same lists.
  void translate(Description& description) const {
    translate_expressions(description);
    translate_shaders(description);
  }

  /// In the order of `resolve_references`, which is that of the expressions.
  void translate_expressions(Description& description) const {
    // Counts across all states, not per sampler or pass, and must advance only for the states for
    // which `resolve_states` added an expression.
    size_t next = 0;
    const auto translate_states = [&](std::vector<StateAssignment>& states) {
      for (StateAssignment& state : states) {
        Preshader* target = nullptr;
        if (auto* expression = std::get_if<StateExpression>(&state.value)) target = &expression->program;
        if (auto* choice = std::get_if<ShaderChoice>(&state.value)) target = &choice->index;
        if (!target) continue;
        // The translation gives either a program or a text with the reason, and one such text
        // refuses the whole effect.
        auto program = translate_preshader(expressions_.at(next++), description,
                                           [&](std::string_view name) { return find_parameter(description, name); });
        if (auto* error = std::get_if<std::string>(&program)) throw MalformedData(*error);
        *target = std::get<Preshader>(std::move(program));
      }
    };
    for (Parameter& parameter : description.parameters) {
      for (Parameter::Object& object : parameter.objects) {
        if (auto* sampler = std::get_if<Parameter::Sampler>(&object)) translate_states(sampler->states);
      }
    }
    for (Technique& technique : description.techniques) {
      for (Pass& pass : technique.passes) translate_states(pass.states);
    }
  }

  void translate_shaders(Description& description) const {
    const auto lookup = [&](std::string_view name) { return find_parameter(description, name); };
    for (size_t i = 0; i < shaders_.size(); ++i) {
      auto shader = translate_shader(shaders_[i], description, lookup);
      if (auto* error = std::get_if<std::string>(&shader)) {
        throw MalformedData(fmt::format("shader {} does not translate: {}", i, *error));
      }
      // Appended for each entry without a gap, so shader i here is entry i of `shaders_` and the
      // indexes that `add_shader` gave stay right.
      description.shaders.push_back(std::get<Shader>(std::move(shader)));
    }
  }

  ByteView file_;
  ByteView body_;
  // Counts from the start of `body_`, not of the file.
  uint32_t structure_ = 0;
  uint32_t object_count_ = 0;
  // Words that the current reading may still make.
  uint64_t budget_ = 0;
  std::map<uint32_t, ByteView> objects_;
  std::map<ResourceKey, Resource> resources_;
  std::vector<ByteView> shaders_;
  std::vector<std::string> pending_names_;
  std::vector<ByteView> pending_expressions_;
  size_t next_expression_ = 0;
  std::vector<ByteView> expressions_;  ///< Of the states, in the order of `resolve_references`.
};

}  // namespace

bool is_compiled_effect(platform::ByteView bytes) {
  uint32_t tag = 0;
  // Copied rather than read through a pointer, as the bytes need not be aligned. Fewer than 4
  // bytes leave the tag 0, which does not match.
  if (bytes.size() >= sizeof tag) std::memcpy(&tag, bytes.data(), sizeof tag);
  return tag == effect_tag;
}

// Only `MalformedData` becomes text; another exception, such as `std::bad_alloc`, goes on to the
// caller.
std::variant<Description, std::string> read_compiled_effect(platform::ByteView bytes) {
  try {
    return Reader(bytes).read();
  } catch (const MalformedData& error) {
    return std::string(error.what());
  }
}

}  // namespace gfx::effect
