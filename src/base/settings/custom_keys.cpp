/*
 * Looks up a slot's scan code in a table read once from the settings and kept for the process.
 */
#include "base/settings/custom_keys.h"

#include <array>
#include <optional>

#include "base/settings/registry.h"

namespace {

using KeyTable = std::array<uint32_t, custom_key_count>;

std::optional<KeyTable> ReadKeyTable() {
  auto bytes = ReadRegistryBinary(RegistryHive::Product, "custom", "KeyCustom", sizeof(KeyTable));
  if (!bytes) return std::nullopt;
  // A shorter stored table is padded with zeros, so 8 stored bytes fill slots 0 and 1 and leave
  // the other ten without a key.
  bytes->resize(sizeof(KeyTable));
  return platform::ByteReader(*bytes).read<KeyTable>();
}

}  // namespace

uint32_t GetCustomKey(int index) {
  static std::optional<KeyTable> table;
  if (!table) table = ReadKeyTable();
  return table && index >= 0 && index < custom_key_count ? (*table)[index] : 0;
}
