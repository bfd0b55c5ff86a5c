#pragma once

#include <string_view>

#include "app/dialogs/form/form.h"

// The pages of the settings. They change the running game at once, and store their values when they are left.

void BuildSoundPage(Form page);
void BuildMessagePage(Form page);
void BuildVoicePage(Form page);
void BuildOtherPage(Form page);
void BuildSystemInfoPage(Form page);

/// The voice that is heard while a volume is adjusted, unless a character has one of their own.
inline constexpr std::string_view preview_voice = "IoB18";
