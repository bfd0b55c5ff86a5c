#pragma once

#include <optional>
#include <string>

/// The game path of the folder that screenshots go to.
std::string GetScreenshotFolder();

/// Saves the virtual screen of the render target in the format of "CaptureFormat", or as JPEG when that names none.
/// An empty path means a file named after the date and time. Answers the path written, with its extension.
std::optional<std::string> SaveScreenshot(std::string path = {});
