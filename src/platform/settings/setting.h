#pragma once

#include <cstdint>
#include <string_view>

#include "platform/data/bytes.h"

namespace platform {

/// A stored value: bytes, and a type that says how a person reads them.
struct Setting {
  enum class Type { Number, Binary, Text };

  static Setting number(int32_t value);
  static Setting binary(ByteView bytes);

  /// Its bytes end in a terminator.
  static Setting text(std::string_view text);

  bool operator==(const Setting&) const = default;

  Type type = Type::Binary;
  Bytes bytes;
};

}  // namespace platform
