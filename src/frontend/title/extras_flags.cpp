/*
 * Keeps the unlocked extras in memory and in a small scrambled file. LoadScranbleCode has to
 * succeed before LoadExtrasFlags, because without the code there are no flags and the setters do
 * nothing. After that, SetMeFlag and FindFlag turn a name into a byte and a bit through
 * FindItemName, and each change goes through SetExtrasFlag, which writes the whole file again. All
 * of them share the global ExtrasFlags.
 */
#include "frontend/title/extras_flags.h"

#include <algorithm>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "frontend/title/title_tables.h"
#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"
#include "platform/text/sjis.h"

namespace {

constexpr uint32_t file_magic = 0x4C465856;  // "VXFL"
constexpr uint32_t file_version = 1;
// One name for each bit of an item's flag byte.
constexpr size_t max_names_in_item = 8;

/// A xorshift stream keyed by the code. A zero state would stay zero, so the code is mixed first.
class Keystream {
 public:
  // Setting the lowest bit rules out a zero state. Two codes that differ in that bit alone
  // therefore give the same stream, and it is the checksum that tells them apart.
  explicit Keystream(uint32_t code) : state_((code ^ 0x9E3779B9u) | 1u) {}

  // Each call moves the state on and gives its top byte, so reader and writer must take bytes in
  // the same order and number.
  uint8_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<uint8_t>(state_ >> 24);
  }

 private:
  uint32_t state_;
};

/// FNV-1a over the plain bytes, with the code folded in, so that a file scrambled with another code fails too.
uint32_t Checksum(const ExtrasFlagBytes& flags, uint32_t code) {
  uint32_t hash = 2166136261u ^ code;
  for (const uint8_t byte : flags) hash = (hash ^ byte) * 16777619u;
  return hash;
}

// `bit` is a mask, not a position: an item's third name has k = 2 and the mask 4.
struct FoundName {
  int32_t item;
  uint8_t bit;
};

/// The first item, as far as there are flag bytes, with this name among its first eight names.
std::optional<FoundName> FindItemName(std::string_view name) {
  // Items past the 256th have no flag byte and are never found.
  const size_t items = std::min(Titles.names.size(), extras_flag_count);
  for (size_t item = 0; item < items; ++item) {
    const auto names = TitleItemNames(static_cast<int32_t>(item));
    for (size_t k = 0; k < names.size(); ++k) {
      // Reached only when an item has more than eight names and none of the first eight matched.
      // The search then goes on with the next item.
      if (k == max_names_in_item) {
        LogPrintf("Title: FindFlag error: item(\"%s\") fname(\"%s\")", Titles.names[item], name);
        break;
      }
      if (sjis::equal_ignoring_case(names[k], name)) {
        return FoundName{static_cast<int32_t>(item), static_cast<uint8_t>(1u << k)};
      }
    }
  }
  return std::nullopt;
}

bool IsFlagName(std::string_view name) { return !name.empty() && !name.starts_with('*'); }

}  // namespace

// The result has 268 bytes: magic, version, 256 scrambled flags and the checksum. Only the flags
// go through the keystream, and the checksum is taken before scrambling.
platform::Bytes ScrambleExtrasFlags(const ExtrasFlagBytes& flags, uint32_t code) {
  platform::ByteWriter writer;
  writer.write(file_magic);
  writer.write(file_version);
  Keystream key(code);
  for (const uint8_t byte : flags) writer.write(static_cast<uint8_t>(byte ^ key.Next()));
  writer.write(Checksum(flags, code));
  return writer.take();
}

std::optional<ExtrasFlagBytes> UnscrambleExtrasFlags(platform::ByteView file, uint32_t code) {
  try {
    platform::ByteReader reader(file);
    if (reader.read<uint32_t>() != file_magic || reader.read<uint32_t>() != file_version) return std::nullopt;
    ExtrasFlagBytes flags;
    Keystream key(code);
    // XOR with the same stream restores the plain bytes, which the checksum below needs.
    for (uint8_t& byte : flags) byte = reader.read<uint8_t>() ^ key.Next();
    // Bytes left over after the checksum also make the file invalid.
    if (reader.read<uint32_t>() != Checksum(flags, code) || !reader.at_end()) return std::nullopt;
    return flags;
  } catch (const platform::MalformedData&) {
    return std::nullopt;
  }
}

bool LoadScranbleCode(std::string_view data_name) {
  const std::string path = GetResourcePath(ResourceKey::Data, data_name);
  const auto bytes = path.empty() || !FindFile(path) ? std::nullopt : LoadFile(path, sizeof(uint32_t));
  if (!bytes || bytes->size() < sizeof(uint32_t)) return false;
  // The code is replaced only on success; a failed load leaves an earlier one in place.
  ExtrasFlags.code = platform::ByteReader(*bytes).read<uint32_t>();
  return true;
}

bool LoadExtrasFlags(std::string path) {
  ExtrasFlags.path = std::move(path);
  // Without the code the file stays unread, and with no flags nothing can be written over it.
  ExtrasFlags.flags.reset();
  if (!ExtrasFlags.code || ExtrasFlags.path.empty()) return false;
  // Cleared flags are put in place before the file is looked at, so the returns below for a
  // missing or damaged file both leave a usable, empty set.
  ExtrasFlags.flags = ExtrasFlagBytes{};
  if (!FindFile(ExtrasFlags.path)) return true;
  const auto bytes = LoadFile(ExtrasFlags.path);
  const auto flags = bytes ? UnscrambleExtrasFlags(*bytes, *ExtrasFlags.code) : std::nullopt;
  if (!flags) return false;
  ExtrasFlags.flags = flags;
  return true;
}

void WriteExtrasFlags() {
  if (!ExtrasFlags.flags || !ExtrasFlags.code || ExtrasFlags.path.empty()) return;
  // A failed write is only logged. The flags in memory keep the change, and the next write
  // includes it.
  if (!SaveFile(ExtrasFlags.path, ScrambleExtrasFlags(*ExtrasFlags.flags, *ExtrasFlags.code))) {
    LogPrintf("Title: the extras could not be written to %s", ExtrasFlags.path);
  }
}

uint8_t GetExtrasFlag(int32_t index) {
  if (!ExtrasFlags.flags || index < 0 || static_cast<size_t>(index) >= extras_flag_count) return 0;
  return (*ExtrasFlags.flags)[static_cast<size_t>(index)];
}

void SetExtrasFlag(int32_t index, uint8_t value) {
  if (!ExtrasFlags.flags || index < 0 || static_cast<size_t>(index) >= extras_flag_count) return;
  (*ExtrasFlags.flags)[static_cast<size_t>(index)] = value;
  WriteExtrasFlags();
}

void SetMeFlag(std::string_view name, int value) {
  if (!IsFlagName(name) || !ExtrasFlags.flags) return;
  const auto found = FindItemName(name);
  if (!found) return;
  const uint8_t old_byte = GetExtrasFlag(found->item);
  // Touches one bit and keeps the item's other names: from 5, setting mask 2 gives 7, and clearing
  // mask 4 gives 1.
  const auto new_byte = static_cast<uint8_t>(value ? old_byte | found->bit : old_byte & ~found->bit);
  // SetExtrasFlag writes the file even for an equal value, so the comparison here saves needless
  // writes.
  if (new_byte != old_byte) SetExtrasFlag(found->item, new_byte);
}

bool FindFlag(std::string_view name) {
  if (!IsFlagName(name)) return false;
  const auto found = FindItemName(name);
  // With no flags loaded, GetExtrasFlag gives 0 and every name counts as locked.
  return found && (GetExtrasFlag(found->item) & found->bit) != 0;
}
