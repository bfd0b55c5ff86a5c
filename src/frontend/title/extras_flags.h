#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/bytes.h"

// The extras that the player has unlocked: a byte for each title item, whose bit k belongs to the item's k-th name.
// They live in a file of the save folder, scrambled with a code from the game's data. See docs/formats/title.md.

inline constexpr size_t extras_flag_count = 256;
using ExtrasFlagBytes = std::array<uint8_t, extras_flag_count>;

struct ExtrasFlagState {
  std::optional<uint32_t> code;
  std::optional<ExtrasFlagBytes> flags;
  std::string path;  ///< Of the flag file.
};

inline ExtrasFlagState ExtrasFlags;

/// Takes the code from the first four bytes of a data file.
bool LoadScranbleCode(std::string_view data_name);

/// A missing file is a game with nothing unlocked yet. False for a file that is damaged; the flags then start afresh,
/// and the next change replaces the file. False too while no code is loaded, and then there are no flags.
bool LoadExtrasFlags(std::string path);

/// Does nothing while there are no flags or no code.
void WriteExtrasFlags();

/// 0 for a byte that there is not.
uint8_t GetExtrasFlag(int32_t index);
/// Writes the file at once. Does nothing for a byte that there is not.
void SetExtrasFlag(int32_t index, uint8_t value);

/// Sets or clears the bit of the title item's name, and writes the file when that changed it.
void SetMeFlag(std::string_view name, int value);

/// Whether some title item has this name and its bit is set. Never for an empty name or one beginning with "*".
bool FindFlag(std::string_view name);

platform::Bytes ScrambleExtrasFlags(const ExtrasFlagBytes& flags, uint32_t code);
std::optional<ExtrasFlagBytes> UnscrambleExtrasFlags(platform::ByteView file, uint32_t code);
