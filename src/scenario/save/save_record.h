#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/data/bytes.h"
#include "platform/text/sjis.h"

// A saved game, in memory and as a file. See docs/formats/saves.md.

inline constexpr std::string_view save_build_kind = "release";

struct SaveHeader {
  static constexpr uint32_t stored_size = 208;
  static constexpr uint32_t current_version = 5;

  std::string_view ProductName() const { return sjis::from_field(product_name); }
  std::string_view BuildKind() const { return sjis::from_field(build_kind); }
  std::string_view Title() const { return sjis::from_field(title); }
  std::string_view ScriptFile() const { return sjis::from_field(script_file); }
  std::string_view Label() const { return sjis::from_field(label); }

  uint32_t total_size = stored_size;
  uint32_t version = current_version;
  uint32_t reserved = 0;  ///< Handed on from save to save.
  uint32_t program_version = 0;
  char product_name[48] = {};
  char build_kind[16] = {};
  char title[64] = {};
  char script_file[32] = {};  ///< Without folder and extension.
  char label[32] = {};
};
static_assert(sizeof(SaveHeader) == SaveHeader::stored_size);

struct SaveRecord {
  SaveHeader header;
  platform::Bytes game_data;  ///< The script variables and then the player's data, as at the save point.
  platform::Bytes choices;    ///< The way from there to the saved page; see `BuildChoiceRecordBlob`.
};

/// What a save would write. Save points fill it, and a load replaces it.
inline SaveRecord CurrentSave;

/// False until a save point or a load has given the running game a place at which it can be resumed.
inline bool HasSavePoint() { return !CurrentSave.header.ScriptFile().empty(); }

/// For when that game has ended, so that what is left of it cannot be saved over a good slot.
inline void ForgetSavePoint() { sjis::to_field(CurrentSave.header.script_file, ""); }

/// Afterwards the file is wholly old or wholly new.
bool WriteSaveFile(std::string_view path, const SaveRecord& record = CurrentSave);

/// Nothing when the file is missing, does not inflate, or lacks a part of its game data.
std::optional<SaveRecord> ReadSaveFile(std::string_view path);

/// The same for the inflated bytes. Choices that are cut short are left out.
std::optional<SaveRecord> ParseSaveStream(platform::ByteView stream);

/// Asks nothing of what follows the header.
std::optional<SaveHeader> ReadSaveHeader(std::string_view path);
