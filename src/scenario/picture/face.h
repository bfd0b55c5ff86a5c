#pragma once

#include <string_view>

/// Gives the current message window a picture of the folder "face", which slides and fades with the window.
/// A name that is empty or begins with "*" only removes the one it has.
void ShowFace(std::string_view name);
