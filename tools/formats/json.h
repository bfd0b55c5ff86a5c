#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

/// Members keep the order in which they were written.
using Json = nlohmann::ordered_json;

/// The text may hold comments.
Json parse_json(std::string_view text);

/// The number in a string such as "0x1F". Nothing for any other value.
std::optional<uint32_t> hexadecimal(const Json& value);

/// A JSON string or key in code page 932. Throws when the code page lacks one of its characters.
std::string game_text(const std::string& utf8);

}  // namespace formats
