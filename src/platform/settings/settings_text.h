#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings/setting.h"
#include "platform/text/sjis.h"

/// Settings as a text file. See docs/formats/settings.md.
namespace platform {

using SettingsKey = std::map<std::string, Setting, sjis::LessIgnoringCase>;
using Settings = std::map<std::string, SettingsKey, sjis::LessIgnoringCase>;

std::string format_settings(const Settings& settings);

/// Nothing when the text is damaged.
std::optional<Settings> parse_settings(std::string_view text);

}  // namespace platform
