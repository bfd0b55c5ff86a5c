#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string_view>

namespace mesh::xfile {

/// Identifies a template or an object. All zero stands for none.
struct Guid {
  uint32_t first = 0;
  uint16_t second = 0;
  uint16_t third = 0;
  std::array<uint8_t, 8> rest{};

  /// Reads the form "DC475F64-B932-4F21-95D2-9254B8D0157D", or throws `MalformedData`.
  static Guid parse(std::string_view text);

  auto operator<=>(const Guid&) const = default;
};
static_assert(sizeof(Guid) == 16);

}  // namespace mesh::xfile
