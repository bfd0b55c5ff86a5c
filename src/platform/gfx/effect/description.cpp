#include "platform/gfx/effect/description.h"

#include <numeric>

namespace gfx::effect {

uint32_t Parameter::element_words() const {
  switch (parameter_class) {
    case ParameterClass::Object: return 1;
    case ParameterClass::Struct:
      return std::accumulate(members.begin(), members.end(), uint32_t{0},
                             [](uint32_t sum, const Parameter& member) { return sum + member.words(); });
    default: return rows * columns;
  }
}

ParameterType Parameter::type_of_word(uint32_t word) const {
  if (parameter_class != ParameterClass::Struct) return type;
  const uint32_t size = element_words();
  if (size == 0) return type;
  word %= size;
  for (const Parameter& member : members) {
    if (word < member.words()) return member.type_of_word(word);
    word -= member.words();
  }
  return type;
}

}  // namespace gfx::effect
