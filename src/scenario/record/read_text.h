#pragma once

#include <cstdint>
#include <string_view>

// Which pages the player has ever read, whatever the saved game; see docs/formats/reading.md.

/// Answers whether the page was unread. An unread page ends skipping, unless the player skips those too.
bool MarkTextRead(std::string_view script_path, int32_t number);

/// What the last `MarkTextRead` answered.
bool IsPageUnread();

/// Writes the file if the last page was unread and is not in it yet. False when it was read, or the write fails.
bool SaveReadTextIfNew();

/// For when the scene is reset: no page is unread, and nothing waits to be written.
void ClearPageReadState();

/// Forgets the record, so that it is loaded again when it is next needed.
void ResetReadTextRecord();
