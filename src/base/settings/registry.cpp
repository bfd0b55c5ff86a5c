#include "base/settings/registry.h"

#include <fmt/printf.h>

#include "base/log/log.h"
#include "base/system/product.h"
#include "platform/files/drives.h"
#include "platform/files/file_system.h"
#include "platform/settings/settings_text.h"

using platform::Setting;
using platform::Settings;

namespace {

std::string SettingsPath() { return fmt::sprintf("%s%s\\settings.ini", platform::settings_drive, maker_name); }

/// Reads the file afresh, because the maker's other programs write it too. Nothing when it exists but cannot be read.
std::optional<Settings> LoadSettings() {
  const std::string path = SettingsPath();
  if (!platform::file_status(path)) return Settings();
  const auto bytes = platform::read_file(path);
  if (!bytes) return std::nullopt;
  if (auto settings = platform::parse_settings(platform::as_text(*bytes))) return settings;

  LogPrintf("Warning: The settings are damaged, so the defaults are used. \"%s\"", platform::display_path(path));
  platform::move_file(path, path + ".damaged");
  return Settings();
}

std::optional<Setting> FindValue(RegistryHive hive, std::string_view section, std::string_view name) {
  auto settings = LoadSettings();
  if (!settings) return std::nullopt;
  const platform::SettingsKey& key = (*settings)[BuildRegistryKeyPath(hive, section)];
  const auto found = key.find(name);
  if (found == key.end()) return std::nullopt;
  return found->second;
}

bool EditKey(RegistryHive hive, std::string_view section, const auto& edit) {
  auto settings = LoadSettings();
  if (!settings) return false;
  platform::SettingsKey& key = (*settings)[BuildRegistryKeyPath(hive, section)];
  const platform::SettingsKey before = key;
  edit(key);
  if (key == before) return true;
  const std::string text = platform::format_settings(*settings);
  return platform::replace_file(SettingsPath(), platform::text_bytes(text)) == platform::FileError::None;
}

}  // namespace

std::string BuildRegistryKeyPath(RegistryHive hive, std::string_view section) {
  std::string path =
      fmt::sprintf("Software\\%s\\%s", maker_name, hive == RegistryHive::Common ? "Common" : product_name);
  if (!section.empty()) path.append("\\").append(section);
  return path;
}

bool RegistryValueExists(std::string_view section, std::string_view name) {
  return FindValue(RegistryHive::Product, section, name).has_value();
}

int32_t ReadRegistryDword(std::string_view name, int32_t default_value) {
  return ReadRegistryRecord<int32_t>(RegistryHive::Product, main_section, name).value_or(default_value);
}

int32_t ReadRegistryBool(std::string_view section, std::string_view name) {
  return ReadRegistryRecord<int32_t>(RegistryHive::Product, section, name).value_or(0);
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
  if (value == default_value && !RegistryValueExists(section, name)) return RegistryWrite::Skipped;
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
