/*
 * Checks how marked-up text is split into characters, line breaks, colour codes and icon codes,
 * and how a colour code is combined with a default colour.
 */
#include "device/font/markup.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/text/sjis.h"

namespace {

/// Characters as they are, and the rest in angle brackets.
std::string Scanned(std::string_view text) {
  std::string steps;
  // The loop ends at the first empty result from Next, so each element must use up some of the
  // text.
  for (MarkupScanner scanner(text); const auto element = scanner.Next();) {
    switch (element->kind) {
      case MarkupElement::Kind::Character: steps += element->character; break;
      case MarkupElement::Kind::LineBreak: steps += "<br>"; break;
      case MarkupElement::Kind::Colour: steps += fmt::format("<colour {:x}>", element->value); break;
      case MarkupElement::Kind::Icon: steps += fmt::format("<icon {}>", element->value); break;
    }
  }
  return steps;
}

TEST(Markup, SplitsTextIntoCharactersAndCodes) {
  // Codes need no closing bracket. In the second case g counts as 16, giving 1 * 16 + 16 = 0x20,
  // and the dash that ends the code is lost; in the third a whole two-byte character is lost that
  // way.
  const struct {
    std::string text, steps;
  } cases[] = {
      {"A[Ff0000]B[]C{0a}", "A<colour ff0000>B<colour 0>C<icon 10>"},
      {"[1g-x", "<colour 20>x"},
      {"[12あい"_sjis, "<colour 12>い"_sjis},
      {"a\r\nb\rc\n\n", "a<br>b<br>c<br><br>"},
      {"\\[\\{\\\\n", "[{\\n"},
      {"表ー本[]"_sjis, "表ー本<colour 0>"_sjis},  // Their second bytes are a backslash, a bracket and a brace.
      {std::string("a\0b", 3), "ab"},
      {"a\\", "a"},
      {"a\x88", "a"},
      {"a{1", "a<icon 1>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Scanned(c.text), c.steps) << c.text;
}

// A code without alpha takes the default's, and one with alpha multiplies the two: 0x80 * 0x80 /
// 0xFF is about 0x40. Zero means the default colour, so black must be written as FF000000.
TEST(Markup, ColourCodesKeepTheDefaultAlpha) {
  EXPECT_EQ(ResolveColourCode(0xFF0000, 0x80FFFFFF), 0x80FF0000);
  EXPECT_EQ(ResolveColourCode(0x80FF0000, 0x80FFFFFF), 0x40FF0000u);
  EXPECT_EQ(ResolveColourCode(0x000000, 0xFF123456), 0xFF123456);
  EXPECT_EQ(ResolveColourCode(0xFF000000, 0xFF123456), 0xFF000000);
}

}  // namespace
