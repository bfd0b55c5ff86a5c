#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Who made this program, what it is called and which version it is.

constexpr std::string_view maker_name = "HalvenWorks";
constexpr std::string_view product_name = "Vantoria";

struct ProductVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t revision = 0;

  auto operator<=>(const ProductVersion&) const = default;
};

struct VersionStrings {
  std::u16string description;
  std::u16string copyright;
  ProductVersion version;
};

ProductVersion GetFixedFileInfo();
VersionStrings ReadVersionStrings();

/// The version as scripts see it: the major number in the high byte, ten times the minor plus the revision in the low.
uint16_t GetVersionWord(ProductVersion version = GetFixedFileInfo());

/// The version as save files store it.
uint32_t GetVersionNumber(ProductVersion version = GetFixedFileInfo());

/// "a" for revision 1, "b" for 2, and nothing for 0.
std::string GetRevisionLetter(ProductVersion version = GetFixedFileInfo());

/// For the titles of windows and the log's header.
std::string GetProductTitle();

std::u16string GetAboutText(const VersionStrings& strings = ReadVersionStrings());

/// The game path of the program file.
std::string GetModulePath();
