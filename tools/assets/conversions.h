#pragma once

#include <span>
#include <string_view>

#include "platform/data/bytes.h"

namespace assets {

/// How the sources whose names have one ending become files of the installation.
struct Conversion {
  std::string_view source_ending;
  std::string_view target_ending;  ///< Takes the place of the source's ending.

  /// Gets the source's UTF-8 text. Throws what is wrong with it; the caller adds the file's name.
  platform::Bytes (*convert)(std::string_view source);
};

/// The conversions with the longest ending that fits: one for each file that the source becomes.
std::span<const Conversion> conversions_for(std::string_view file_name);

}  // namespace assets
