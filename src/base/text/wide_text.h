#pragma once

#include <string>
#include <string_view>

#include "platform/data/bytes.h"

// UTF-16 text, for documents that the player brings and for what dialogs show.

enum class CodePage { Ansi = 932, Utf8 = 65001 };

enum class TextEncoding { None, Utf32BigEndian, Utf32LittleEndian, Utf16BigEndian, Utf16LittleEndian, Utf8 };

/// What the byte-order mark says.
TextEncoding DetectTextEncoding(platform::ByteView data);

/// Writes a question mark for what code page 932 lacks.
std::string WideToAnsi(std::u16string_view text);
std::u16string CodePageToWide(CodePage code_page, std::string_view text);

/// Turns big-endian text into little-endian.
std::u16string SwapUtf16Bytes(std::u16string_view text);

std::u16string TrimWide(std::u16string_view text);

/// Makes every line end "\r\n".
std::u16string NormalizeLineEndsWide(std::u16string_view text);
