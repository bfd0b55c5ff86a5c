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

}  // namespace gfx::effect
