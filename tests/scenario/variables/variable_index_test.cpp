/*
 * Checks that names and their comments are read from the lines between the Shift-JIS heading and
 * `end`, and that a text without the heading gives none.
 */
#include "scenario/variables/variable_index.h"

#include <gtest/gtest.h>

#include "platform/text/sjis.h"

TEST(VariableIndex, ListsTheNamesBetweenTheHeadingAndTheEnd) {
  // Before has a comment of its own, so it would turn up in the results if the lines above the
  // heading were read.
  const std::string heading = "Before // ignored\r\n\tグローバル変数インデックス\r\n"_sjis;
  const struct {
    std::string text;
    std::vector<IndexedVariable> variables;
  } cases[] = {
      {"Gold // no heading\n", {}},
      {heading + "// One\r\n/ Two\r\nGold = 5\t//\t coins / gems\r\n_hp2 /life\nend\nAfter // no",
       {{"Gold", "coins / gems"}, {"_hp2", "life"}}},
      {heading + "アイ Key // 鍵"_sjis, {{"Key", "鍵"_sjis}}},  // The second bytes of アイ are letters.
      {heading + "Bare\nOther\n", {{"Bare", ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseVariableIndex(c.text), c.variables) << c.text;
}
