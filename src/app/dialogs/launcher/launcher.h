#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/dialogs/form/form.h"
#include "app/dialogs/launcher/display_modes.h"

/// Shows the news and the settings that must be made before the window opens. Each choice is stored at once.
/// True when the game is to start.
bool ShowLauncher();

// Its pages.
void BuildNewsPage(Form page);
/// What the news page shows: the information service's page while the game may go online, and otherwise the installed
/// "index.html", which also gets the product's title; each with the product query. Empty when there is neither.
std::string NewsPageAddress();

/// A title, in UTF-8, as the installed page's address carries it: each byte that an address cannot hold as it is
/// becomes "%" and two lower-case hexadecimal digits. Nothing when the result would be longer than 1023.
std::optional<std::string> EscapeNewsTitle(std::string_view utf8);
/// An address that the news page's browser names on its output, as the user's browser gets it: a well-formed web page
/// or mail only. That output also carries what the page's own processes print, so nothing else of it is trusted.
std::optional<std::string> AddressForTheDesktop(std::string_view named);
void BuildEnvironmentPage(Form page);

/// The modes for this desktop and the stored settings.
DisplayModeList ListStoredDisplayModes();
