#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

/// The text in code page 932. Throws, naming the line, when the code page lacks one of its characters.
platform::Bytes convert_text(std::string_view source);

}  // namespace assets
