#pragma once

#include <string_view>

#include "platform/result.h"

// These log a result when it is a failure, and hand it on: `return LogIfFailed("D3DPlane::Draw", result, name_);`

platform::Result LogIfFailed(std::string_view operation, platform::Result result);

/// An empty name is shown as "no name".
platform::Result LogIfFailed(std::string_view operation, platform::Result result, std::string_view name);

/// An empty path is shown as "(NULL)".
platform::Result LogIfLoadFailed(std::string_view operation, platform::Result result, std::string_view path);
