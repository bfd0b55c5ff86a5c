#include "vlib/object/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace velmo {

std::string type_name(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                        std::free);
  return std::string("class ") + (readable ? readable.get() : type.name());
}

}  // namespace velmo
