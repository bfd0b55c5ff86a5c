#pragma once

#include "base/system/system_information.h"

/// Writes the "[Information]" block, from which support learns what a player's game ran on.
void LogSystemReport(const SystemInformation& system);
