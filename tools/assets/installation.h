#pragma once

#include <filesystem>

namespace assets {

/// Brings the folder `target` up to date with the sources below `sample`. It converts only what is older than its
/// source or than `converters_changed`, and removes what it made before from a source that is gone; other files stay.
void install(const std::filesystem::path& sample, const std::filesystem::path& target,
             std::filesystem::file_time_type converters_changed);

}  // namespace assets
