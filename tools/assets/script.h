#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

/// Lua source in code page 932. Lua reads it byte by byte, so in a quoted string a character whose second byte is a
/// backslash (表) gets another one behind it.
platform::Bytes convert_script(std::string_view source);

}  // namespace assets
