#pragma once

#include <string>
#include <string_view>

/// What is malformed becomes the replacement character.
namespace platform {

std::u16string utf16_from_utf8(std::string_view utf8);
std::string utf8_from_utf16(std::u16string_view text);

}  // namespace platform
