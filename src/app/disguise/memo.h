#pragma once

#include <string>
#include <string_view>

// The text of the note pads, which lies in "memo.txt" in the write folder. Its lines end "\r\n".

/// Reads UTF-16 and UTF-8 by their marks, and anything else as code page 932. Empty without the file.
std::u16string LoadMemo();

/// Writes code page 932, or marked UTF-8 when that would lose a character. What cannot be written is kept for the next
/// `LoadMemo`.
void SaveMemo(std::u16string_view text);

/// Drops what could not be written, as the end of the run does.
void ForgetUnsavedMemo();
