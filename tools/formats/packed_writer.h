#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace formats {

/// A JSON array or object as a packed document: `pack_json(R"({"hp": [10, 2.5]})")`. Throws what is wrong with it.
platform::Bytes pack_json(std::string_view json);

/// The same for a table by ids: "0x11000001" is that number as a value, and that number in decimal as a key.
platform::Bytes pack_table_json(std::string_view json);

}  // namespace formats
