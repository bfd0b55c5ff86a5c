#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/data/bytes.h"

// The encoders of the web requests and the scripts. Each result is sized from its input.

/// Base64 with "\r\n" whenever the output so far, breaks and escapes included, is a multiple of 76 characters long:
/// so the first line holds 76 characters and later ones 74. `escape` writes "+" and "/" as "%2b" and "%2f".
std::string Base64Encode(platform::ByteView data, bool escape);

/// Escapes the bytes of ";/?:@&=+,$#%<>\"", every byte outside 0x21 to 0x7F and both bytes of a two-byte character as
/// "%XX". A `max_length` above 0 cuts the result there.
std::string UrlEscape(std::string_view text, size_t max_length = 0);

/// Turns each "%" and the hexadecimal digits among the two characters after it into one byte. A byte of 0, as from a
/// "%" without a digit, ends the result.
std::string UrlUnescape(std::string_view text);
