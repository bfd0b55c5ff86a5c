#pragma once

#include <string_view>

class CMenuWindow;

/// Shows a notice in a menu window until the player dismisses it, and records it in the backlog. Line breaks and "/"
/// separate its rows; a row that begins with "*" is a heading, and one that begins with "+" is centred.
CMenuWindow* ShowMessageBox(int y, std::string_view text, bool modal);
