/*
 * Keeps the program's version in one constant and turns it, with the maker's and product's names,
 * into the forms that scripts, save files, window titles and the about text use.
 * `ReadVersionStrings` widens the names from code page 932; the title and about text narrow them
 * again, because they are put together as bytes.
 */
#include "base/system/product.h"

#include <fmt/printf.h>

#include <algorithm>

#include "base/text/wide_text.h"
#include "platform/files/drives.h"
#include "platform/text/sjis.h"

namespace {

constexpr ProductVersion this_version{.major = 1, .minor = 0, .revision = 0};

}  // namespace

ProductVersion GetFixedFileInfo() { return this_version; }

VersionStrings ReadVersionStrings() {
  return {.description = CodePageToWide(CodePage::Ansi, product_name),
          .copyright = CodePageToWide(CodePage::Ansi, fmt::sprintf("(C) %s", maker_name)),
          .version = this_version};
}

// Each byte stops at 255 instead of spilling into the other: 1.2.3 gives 0x0117, as 2 * 10 + 3 is
// 23. Minor 1 with revision 0 and minor 0 with revision 10 give the same word.
uint16_t GetVersionWord(ProductVersion version) {
  const auto as_byte = [](int number) { return std::min(number, UINT8_MAX); };
  return static_cast<uint16_t>(as_byte(version.major) << 8 | as_byte(version.minor * 10 + version.revision));
}

// The minor number must stay below 256 to keep out of the major's byte. 1.2.3 gives 0x01020003.
uint32_t GetVersionNumber(ProductVersion version) {
  return uint32_t{version.major} << 24 | uint32_t{version.minor} << 16 | version.revision;
}

// Letters last up to revision 26, "z".
std::string GetRevisionLetter(ProductVersion version) {
  return version.revision == 0 ? "" : std::string(1, static_cast<char>('a' + version.revision - 1));
}

std::string GetProductTitle() { return WideToAnsi(ReadVersionStrings().description); }

std::u16string GetAboutText(const VersionStrings& strings) {
  const ProductVersion version = strings.version;
  return CodePageToWide(CodePage::Ansi,
                        fmt::sprintf("%s Ver.%d.%02d%s%sCopyright %s", GetProductTitle(), version.major, version.minor,
                                     GetRevisionLetter(version), "\r\n", WideToAnsi(strings.copyright)));
}

std::string GetModulePath() {
  return std::string(platform::program_drive) + sjis::from_utf8(platform::program_file().filename().native());
}
