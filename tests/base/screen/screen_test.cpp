/*
 * Checks how a 16:9 rectangle is centred in the screen, 800 by 600 leaving 75 rows above and
 * below, and how typed words match at the end of the input.
 */
#include "base/screen/screen.h"

#include <gtest/gtest.h>

#include "base/screen/typed_keys.h"

TEST(Screen, TheVirtualScreenIsFittedAndCentred) {
  SetScreenSize({800, 600});
  EXPECT_EQ(VirtualScreenRect, (math::Rect{0, 75, 800, 525}));
  EXPECT_EQ(MessageFontHeight, 15);
  SetScreenSize({2561, 1080});
  EXPECT_EQ(VirtualScreenRect, (math::Rect{320, 0, 2240, 1080}));
}

TEST(TypedKeys, AWordAtTheEndMatchesOnce) {
  for (int i = 0; i < 100; ++i) AddTypedCharacter('.');
  for (const char c : std::string_view("CheckVar")) AddTypedCharacter(c);
  EXPECT_FALSE(MatchTypedWord("check"));
  // Passing false leaves the word in place for the next match, which uses it up.
  EXPECT_TRUE(MatchTypedWordEx("checkvar", false));
  EXPECT_TRUE(MatchTypedWord("checkvar"));
  EXPECT_FALSE(MatchTypedWord("checkvar"));
}
