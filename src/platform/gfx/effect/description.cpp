/*
 * Answers questions about a finished `Description`: how a parameter's words are laid out, which
 * part a name means, and which shaders a state can set. The layout functions call each other down
 * the tree of members, and `shaders_of` builds on `shader_of_element`. Nothing here changes the
 * description.
 */
#include "platform/gfx/effect/description.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace gfx::effect {

uint32_t Parameter::element_words() const {
  switch (parameter_class) {
    case ParameterClass::Object: return 1;
    case ParameterClass::Struct:
      // Uses `words()`, so a member that is an array counts with all its elements: a float4 and a
      // float[3] make 4 + 3 = 7.
      return std::accumulate(members.begin(), members.end(), uint32_t{0},
                             [](uint32_t sum, const Parameter& member) { return sum + member.words(); });
    default: return rows * columns;
  }
}

ParameterType Parameter::type_of_word(uint32_t word) const {
  if (parameter_class != ParameterClass::Struct) return type;
  const uint32_t size = element_words();
  if (size == 0) return type;
  // All elements are laid out alike. With a float4 and an int[2], 6 words, word 11 becomes 5,
  // passes the float4 and is word 1 of the int[2].
  word %= size;
  for (const Parameter& member : members) {
    if (word < member.words()) return member.type_of_word(word);
    word -= member.words();
  }
  return type;
}

std::optional<ParameterReference> reference_named(const std::vector<Parameter>& parameters, std::string_view name) {
  const size_t end = name.find_first_of("[.");
  const auto found = std::ranges::find(parameters, name.substr(0, end), &Parameter::name);
  if (found == parameters.end()) return std::nullopt;
  ParameterReference reference{static_cast<int>(found - parameters.begin())};
  const Parameter* at = &*found;
  // True while an array still needs its index: then only "[" may follow, and otherwise only ".".
  bool whole_array = at->is_array();
  // "Lights[1].Diffuse" gives the path {1, position of Diffuse}. A plain name has `end` at `npos`
  // and skips the loop.
  for (size_t i = end; i < name.size();) {
    if (name[i] == '[' && whole_array) {
      uint32_t element = 0;
      const auto [next, error] = std::from_chars(name.data() + i + 1, name.data() + name.size(), element);
      // The end is tested before `*next` is read, since a view need not end in a NUL.
      if (error != std::errc{} || next == name.data() + name.size() || *next != ']' || element >= at->elements) {
        return std::nullopt;
      }
      reference.path.push_back(element);
      whole_array = false;
      i = next - name.data() + 1;
    } else if (name[i] == '.' && !whole_array) {
      const size_t stop = name.find_first_of("[.", i + 1);
      const auto member = std::ranges::find(at->members, name.substr(i + 1, stop - i - 1), &Parameter::name);
      if (member == at->members.end()) return std::nullopt;
      reference.path.push_back(static_cast<uint32_t>(member - at->members.begin()));
      at = &*member;
      whole_array = at->is_array();
      i = stop == std::string_view::npos ? name.size() : stop;
    } else {
      return std::nullopt;
    }
  }
  return reference;
}

std::optional<int> shader_of_element(const Description& effect, int parameter, uint32_t element) {
  if (parameter < 0 || parameter >= std::ssize(effect.parameters)) return std::nullopt;
  const auto& objects = effect.parameters[parameter].objects;
  if (element >= objects.size()) return std::nullopt;
  const auto* object = std::get_if<Parameter::ShaderObject>(&objects[element]);
  return object ? object->shader : -1;
}

std::vector<int> shaders_of(const StateAssignment& state, const Description& effect) {
  if (const auto* named = std::get_if<ShaderReference>(&state.value)) return {named->shader};
  if (const auto* reference = std::get_if<ParameterReference>(&state.value)) {
    const uint32_t element = reference->path.empty() ? 0 : reference->path[0];
    return {shader_of_element(effect, reference->parameter, element).value_or(-1)};
  }
  std::vector<int> shaders;
  if (const auto* choice = std::get_if<ShaderChoice>(&state.value)) {
    // Ends at the first element that does not exist. Shaders 2, -1, 2 give {2, -1}.
    for (uint32_t element = 0; const auto shader = shader_of_element(effect, choice->parameter, element); ++element) {
      if (std::ranges::find(shaders, *shader) == shaders.end()) shaders.push_back(*shader);
    }
  }
  if (shaders.empty()) shaders.push_back(-1);
  return shaders;
}

}  // namespace gfx::effect
