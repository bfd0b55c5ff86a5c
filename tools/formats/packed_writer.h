#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace formats {

/// A JSON array or object as a packed document: `pack_json(R"({"hp": [10, 2.5]})")`. Throws what is wrong with it.
platform::Bytes pack_json(std::string_view json);

}  // namespace formats
