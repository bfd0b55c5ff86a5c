#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/image/argb.h"

/// How a speaker's name is shown. The records come from "mainName.dat"; see docs/formats/names.md.
struct NameRecord {
  /// The format with the speaker in place of its first "%s".
  std::string Format(std::string_view speaker) const;

  /// The indent in pixels.
  int Offset() const;

  std::string name = "*";
  std::string format = "%s";
  int32_t indent = 0;  ///< In line heights.
  uint32_t colour = argb::white;
};

/// The first record stands for every name that has none of its own.
const NameRecord& GetNameRecord(std::string_view speaker);
