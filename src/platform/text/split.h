#pragma once

#include <string_view>
#include <vector>

namespace sjis {

enum class EmptyPieces { Keep, Drop };

/// Cuts a text at every one-byte character that is in `separators`. The pieces point into the text.
std::vector<std::string_view> split(std::string_view text, std::string_view separators, EmptyPieces empty_pieces);

}  // namespace sjis
