#pragma once

#include <optional>
#include <string>
#include <string_view>

// While a scene has a cancel label, the cancel keys end a page and leave a mark for the script to act on.
// All of these work on the top-most script process, and find nothing when there is none.

/// An empty label ends that, and clears the mark.
void SetCancelLabel(std::string_view label);
std::optional<std::string> GetCancelLabel();

bool IsCancelInput();
void MarkCancelInput();
