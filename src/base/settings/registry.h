#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/byte_reader.h"
#include "platform/data/bytes.h"
#include "platform/settings/setting.h"

// The player's settings: named values in sections. Names ignore case, and each write reaches the disk at once.
// For the main thread only.

enum class RegistryHive {
  Product,
  Common,  ///< Shared by all of the maker's programs.
};

enum class RegistryWrite { Skipped = -1, Failed = 0, Written = 1 };

constexpr std::string_view main_section = "main";

std::string BuildRegistryKeyPath(RegistryHive hive, std::string_view section);

bool RegistryValueExists(std::string_view section, std::string_view name);

/// A number of the main section.
int32_t ReadRegistryDword(std::string_view name, int32_t default_value);

/// A text of the main section, or an empty one.
std::string ReadRegistryText(std::string_view name);

/// The stored number itself, or 0.
int32_t ReadRegistryBool(std::string_view section, std::string_view name);

/// The bytes of a value of any type. Nothing when they are more than `max_size`, unless that is 0.
std::optional<platform::Bytes> ReadRegistryBinary(RegistryHive hive, std::string_view section, std::string_view name,
                                                  size_t max_size = 0);

/// A value of exactly the record's size.
template <platform::Stored Record>
std::optional<Record> ReadRegistryRecord(RegistryHive hive, std::string_view section, std::string_view name) {
  const auto bytes = ReadRegistryBinary(hive, section, name);
  if (!bytes || bytes->size() != sizeof(Record)) return std::nullopt;
  return platform::ByteReader(*bytes).read<Record>();
}

bool WriteRegistryValue(RegistryHive hive, std::string_view section, std::string_view name,
                        const platform::Setting& value);
bool WriteRegistryDword(int32_t value, std::string_view section, std::string_view name);

/// Skips a value that is at its default and was never stored, so that untouched settings stay out of the file.
RegistryWrite WriteRegistryValueIfChanged(std::string_view section, std::string_view name,
                                          const platform::Setting& value, const platform::Setting& default_value);
RegistryWrite WriteRegistryDwordIfChanged(std::string_view section, std::string_view name, int32_t value,
                                          int32_t default_value);

/// True when the value is gone, even if it never existed.
bool DeleteRegistryValue(RegistryHive hive, std::string_view section, std::string_view name);
