#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Takes the mark-up out of a message; see docs/formats/message.md.

/// The variable "Result" for 0, 2 and 4, and "Code" for 1, 3 and 5: signed, unsigned, and as a fraction.
/// Any other number is logged and gives nothing.
std::string GetGlobalWord(int32_t number);

inline constexpr size_t max_expanded_bytes = 4095;

/// Replaces each "#" and the digits after it with that word. The result is cut at `max_expanded_bytes`.
std::string ExpandGlobalWords(std::string_view text);

// A group that is not closed takes the rest of the text with it.

/// Leaves the base of each "{base/ruby}".
std::string StripRuby(std::string_view text);
/// Drops each group from `open` to `close`.
std::string StripGroups(std::string_view text, std::string_view open, std::string_view close);

/// The characters that the reader gets to see, without ruby.
std::string PlainMessageText(std::string_view text);
