#pragma once

#include <cstdint>
#include <string_view>

/// Notes an answer among those that the player has ever given at a choice; see docs/formats/reading.md.
/// False for a number that no choice can have, and when the file cannot be read or written.
bool RecordChoiceKey(std::string_view script_path, int32_t choice, int32_t key);

/// Forgets the record, so that it is loaded again when it is next needed.
void ResetChoiceRecord();
