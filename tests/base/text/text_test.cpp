/*
 * Checks byte sizes written as text, and the detection, conversion and tidying of wide text,
 * mostly on inputs at the edge of what is valid.
 */
#include <gtest/gtest.h>

#include "base/text/byte_size.h"
#include "base/text/wide_text.h"
#include "platform/text/sjis.h"

namespace {

TEST(ByteSize, HasAFractionFromMegabytesOn) {
  // Values are cut, not rounded: 1536 gives 1KB, and INT64_MAX gives 7.99EB although it is one
  // byte short of 8.
  const std::pair<int64_t, const char*> cases[] = {{-2048, "-2048byte"}, {1023, "1023byte"},  {1536, "1KB"},
                                                   {7 << 19, "3.50MB"},  {1 << 30, "1.00GB"}, {INT64_MAX, "7.99EB"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatByteSize(bytes), text);
}

TEST(WideText, KnowsTheByteOrderMarks) {
  // FF FE also begins the mark FF FE 00 00, so the longer one has to win.
  const std::pair<platform::Bytes, int> cases[] = {
      {{}, 0},           {{0xFF}, 0},       {{0, 0, 0xFE, 0xFF}, 1}, {{0xFF, 0xFE, 0, 0}, 2},
      {{0xFE, 0xFF}, 3}, {{0xFF, 0xFE}, 4}, {{0xEF, 0xBB, 0xBF}, 5}};
  for (const auto& [data, encoding] : cases) EXPECT_EQ(static_cast<int>(DetectTextEncoding(data)), encoding);
}

TEST(WideText, ConvertsPastWhatItCannotRead) {
  // In code page 932 the second byte of 表 is a backslash, which must not be read as a character.
  EXPECT_EQ(CodePageToWide(CodePage::Ansi, "表\\"_sjis), u"表\\");
  EXPECT_EQ(CodePageToWide(CodePage::Utf8, "😀\xFFz\xE8"), u"😀\uFFFDz\uFFFD");
  EXPECT_EQ(WideToAnsi(u"表😀z\xDC00z\xD800"), "表?z?z?"_sjis);
  EXPECT_EQ(SwapUtf16Bytes(u"\x4100\x6888"), u"A表");
}

TEST(WideText, TidiesSpacesAndLineEnds) {
  EXPECT_EQ(TrimWide(u"\t a b\r\n"), u"a b");
  EXPECT_EQ(TrimWide(u"  "), u"");
  // \r\n is one line end, but \n\r is two.
  EXPECT_EQ(NormalizeLineEndsWide(u"a\rb\nc\r\nd\n\r"), u"a\r\nb\r\nc\r\nd\r\n\r\n");
}

}  // namespace
