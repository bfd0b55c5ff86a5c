#include "base/net/text_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/sjis.h"

namespace {

platform::ByteView Bytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

TEST(Base64, EncodesFillsAndBreaksItsLines) {
  const struct {
    std::string_view input;
    bool escape;
    std::string_view output;
  } cases[] = {
      {"", false, ""},      {"abc", false, "YWJj"},      {"ab", false, "YWI="},
      {"a", false, "YQ=="}, {"\xfb\xff", false, "+/8="}, {"\xfb\xff", true, "%2b%2f8="},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64Encode(Bytes(c.input), c.escape), c.output) << c.input;

  // 57 bytes fill the first line; the lines after it are two characters shorter.
  std::string line;
  for (int i = 0; i < 19; ++i) line += "YWFh";
  EXPECT_EQ(Base64Encode(Bytes(std::string(57, 'a')), false), line + "\r\n");
  const std::string two = Base64Encode(Bytes(std::string(120, 'a')), false);
  EXPECT_EQ(two.substr(76, 2), "\r\n");
  EXPECT_EQ(two.find("\r\n", 78), 152u);
  EXPECT_EQ(two.size(), 160u + 4);

  // Escapes count towards the length of a line.
  EXPECT_EQ(Base64Encode(Bytes(std::string(60, '\xff')), true).find("\r\n"), 76u);
}

TEST(UrlEscape, EscapesReservedAndForeignBytesInCapitals) {
  EXPECT_EQ(UrlEscape("a b/c"), "a%20b%2Fc");
  EXPECT_EQ(UrlEscape("~!x1"), "~!x1");
  EXPECT_EQ(UrlEscape(";?:@&=+,$#%<>\""), "%3B%3F%3A%40%26%3D%2B%2C%24%23%25%3C%3E%22");
  EXPECT_EQ(UrlEscape("表"_sjis), "%95%5C");
  EXPECT_EQ(UrlEscape("\xb1\t"), "%B1%09");  // a single-byte katakana and a tab
  EXPECT_EQ(UrlEscape("a b c", 5), "a%20b");
}

TEST(UrlUnescape, TurnsEscapesIntoBytesAndStopsAtTheEnd) {
  const struct {
    std::string_view input, output;
  } cases[] = {
      {"%41%42c", "ABc"}, {"a+b", "a+b"}, {"%4g", "\x04"}, {"x%zz", "x"},
      {"x%4", "x\x04"},   {"x%", "x"},    {"%00y", ""},    {"%e3%81", "\xe3\x81"},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlUnescape(c.input), c.output) << c.input;
}

}  // namespace
