/*
 * Keeps named values in one settings file, grouped under paths built like registry keys. Reads go
 * through FindValue, which copies a value out of the parsed settings that CurrentSettings caches.
 * Writes and deletions go through EditKey, which changes a copy and replaces the whole file. A
 * write does not touch the cache: the next access sees that the contents differ and parses them
 * again, so the cache follows what is on the disk.
 */
#include "base/settings/registry.h"

#include <fmt/printf.h>

#include <algorithm>

#include "base/log/log.h"
#include "base/system/product.h"
#include "platform/files/drives.h"
#include "platform/files/file_system.h"
#include "platform/settings/settings_text.h"

using platform::Setting;
using platform::Settings;

namespace {

std::string SettingsPath() { return fmt::sprintf("%s%s\\settings.ini", platform::settings_drive, maker_name); }

Settings ParseOrSetAside(const std::string& path, platform::ByteView contents) {
  if (auto settings = platform::parse_settings(platform::as_text(contents))) return std::move(*settings);
  LogPrintf("Warning: The settings are damaged, so the defaults are used. \"%s\"", platform::display_path(path));
  // Moving the damaged file away keeps its contents from being overwritten by the next write,
  // which starts from empty settings.
  platform::move_file(path, path + ".damaged");
  return {};
}

/// Null when the file exists but cannot be read. It is read afresh, because the maker's other programs write it too,
/// but parsed only when it has changed, because some settings are asked for in every frame.
const Settings* CurrentSettings() {
  // Never destroyed, because the destructors of other statics still save settings.
  static auto& [parsed_contents, settings] = *new std::pair<platform::Bytes, Settings>;

  const std::string path = SettingsPath();
  auto contents = platform::read_file(path);
  // Only a missing file may count as empty. If an unreadable one did too, the next write would
  // replace all its values with a single one.
  if (!contents && platform::file_status(path)) return nullptr;
  if (!contents) contents.emplace();
  if (*contents != parsed_contents) {
    settings = ParseOrSetAside(path, *contents);
    // Damaged contents are remembered as well, so if the file could not be moved, the warning is
    // not repeated at each access. The move comes after parsing, which still needs the contents.
    parsed_contents = std::move(*contents);
  }
  return &settings;
}

std::optional<Setting> FindValue(RegistryHive hive, std::string_view section, std::string_view name) {
  const Settings* const settings = CurrentSettings();
  if (!settings) return std::nullopt;
  const auto key = settings->find(BuildRegistryKeyPath(hive, section));
  if (key == settings->end()) return std::nullopt;
  const auto value = key->second.find(name);
  if (value == key->second.end()) return std::nullopt;
  // Returns a copy, since a later call may replace the cached settings.
  return value->second;
}

// Applies an edit to one section and reports whether the file now holds the result. False means
// that the file could not be read or replaced.
bool EditKey(RegistryHive hive, std::string_view section, const auto& edit) {
  const Settings* const current = CurrentSettings();
  if (!current) return false;
  Settings settings = *current;
  // Creates the section when it is absent. Deleting from an absent section leaves it empty, equal
  // to the copy taken before, so no empty section is written.
  platform::SettingsKey& key = settings[BuildRegistryKeyPath(hive, section)];
  const platform::SettingsKey before = key;
  edit(key);
  // An edit that changes nothing succeeds without writing to the disk.
  if (key == before) return true;
  const std::string text = platform::format_settings(settings);
  return platform::replace_file(SettingsPath(), platform::text_bytes(text)) == platform::FileError::None;
}

}  // namespace

std::string BuildRegistryKeyPath(RegistryHive hive, std::string_view section) {
  std::string path =
      fmt::sprintf("Software\\%s\\%s", maker_name, hive == RegistryHive::Common ? "Common" : product_name);
  // An empty section gives the product's own key, without a trailing backslash.
  if (!section.empty()) path.append("\\").append(section);
  return path;
}

bool RegistryValueExists(std::string_view section, std::string_view name) {
  return FindValue(RegistryHive::Product, section, name).has_value();
}

int32_t ReadRegistryDword(std::string_view name, int32_t default_value) {
  // Any stored type will do as long as it has exactly four bytes; otherwise the default is
  // returned.
  return ReadRegistryRecord<int32_t>(RegistryHive::Product, main_section, name).value_or(default_value);
}

int32_t ReadRegistryBool(std::string_view section, std::string_view name) {
  return ReadRegistryRecord<int32_t>(RegistryHive::Product, section, name).value_or(0);
}

std::string ReadRegistryText(std::string_view name) {
  const auto value = FindValue(RegistryHive::Product, main_section, name);
  if (!value || value->type != Setting::Type::Text) return {};
  std::string text(platform::as_text(value->bytes));
  // Cuts the text at its first zero byte. Without one, find gives npos and the minimum keeps the
  // full size.
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

std::optional<platform::Bytes> ReadRegistryBinary(RegistryHive hive, std::string_view section, std::string_view name,
                                                  size_t max_size) {
  auto value = FindValue(hive, section, name);
  if (!value || (max_size != 0 && value->bytes.size() > max_size)) return std::nullopt;
  return std::move(value->bytes);
}

bool WriteRegistryValue(RegistryHive hive, std::string_view section, std::string_view name, const Setting& value) {
  return EditKey(hive, section, [&](platform::SettingsKey& key) { key[std::string(name)] = value; });
}

bool WriteRegistryDword(int32_t value, std::string_view section, std::string_view name) {
  return WriteRegistryValue(RegistryHive::Product, section, name, Setting::number(value));
}

RegistryWrite WriteRegistryValueIfChanged(std::string_view section, std::string_view name, const Setting& value,
                                          const Setting& default_value) {
  // A default value must still be written over a stored one, or the old choice would return at the
  // next load.
  if (value == default_value && !RegistryValueExists(section, name)) return RegistryWrite::Skipped;
  // Written is also the result when the same value is stored already, because EditKey then
  // succeeds without writing.
  return WriteRegistryValue(RegistryHive::Product, section, name, value) ? RegistryWrite::Written
                                                                         : RegistryWrite::Failed;
}

RegistryWrite WriteRegistryDwordIfChanged(std::string_view section, std::string_view name, int32_t value,
                                          int32_t default_value) {
  return WriteRegistryValueIfChanged(section, name, Setting::number(value), Setting::number(default_value));
}

bool DeleteRegistryValue(RegistryHive hive, std::string_view section, std::string_view name) {
  return EditKey(hive, section, [&](platform::SettingsKey& key) { key.erase(std::string(name)); });
}
