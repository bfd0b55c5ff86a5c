#include "vlib/log/exception.h"

#include <string>

#include "platform/text/sjis.h"

namespace velmo {

void throw_with_code(size_t index, const std::exception& error) {
  constexpr size_t max_length = 4095;
  throw std::runtime_error(std::string(sjis::truncate(fmt::sprintf("%u:%s", index, error.what()), max_length)));
}

}  // namespace velmo
