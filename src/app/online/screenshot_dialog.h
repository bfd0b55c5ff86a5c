#pragma once

#include <string_view>

/// Shows the service's rules, asks for a title and whether the picture gives the story away, and uploads the saved
/// screenshot with them. Every outcome is told in a box.
void ShowPostScreenshotDialog(std::string_view screenshot);
