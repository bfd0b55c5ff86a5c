#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

/// A JSON list of cursor sets as the records of "mainCursor.dat". See docs/formats/cursors.md.
platform::Bytes convert_cursor_table(std::string_view source);

}  // namespace assets
