/*
 * Checks how the loader cuts text into tokens and reports errors, through a small Reader whose
 * Parse records what NextToken hands it. ParseText feeds it a string, and Load a file from the
 * game folder.
 */
#include "vlib/text/text_loader.h"

#include <gmock/gmock.h>

#include "base/support/game_folder.h"
#include "platform/text/sjis.h"

namespace {

/// Lists the tokens, a keyword twice and a number with a mark, and complains about "bad".
class Reader : public CTextLoader {
 public:
  Reader() : CTextLoader("Reader") {}

  std::string tokens;

 private:
  bool Parse(const char* token) override {
    for (; token; token = NextToken()) {
      tokens += fmt::format("{}{}|", IsNumber(token) ? "#" : "", token);
      if (token == std::string_view("bad")) Error("100%% %s", token);
      if (!IsKeyword(token)) continue;
      // PushBack makes NextToken return the same token again, so a keyword is listed twice and the
      // loop then goes on behind it.
      PushBack();
      tokens += NextToken();
    }
    return true;
  }
};

TEST(TextLoader, CutsTokens) {
  // An unclosed quote runs to the end of the text, and "" is a token of its own. The second byte
  // of 表 is 0x5C, a backslash, and must not be read alone.
  const struct {
    std::string text, tokens;
  } cases[] = {
      {"a, b \"c d\" // note, x\r\ne\r\n", "a|b|c d|e|"},
      {"//x\r//y\na //z", "a|"},
      {"\"\"x \"open, end", "|x|open, end|"},
      {".5 -3 +2 x1 @k", "#.5|#-3|#+2|x1|@k|@k"},
      {"表 \""_sjis, "表||"_sjis},
      {" ,\t\n", ""},
  };
  for (const auto& c : cases) {
    Reader reader;
    reader.ParseText(c.text);
    EXPECT_EQ(reader.tokens, c.tokens) << c.text;
  }
}

TEST(TextLoader, ErrorsNameFileAndLine) {
  const GameFolder folder;
  folder.write("a.txt", "one\r\n// two\rthree\nbad\r\n");
  folder.write("empty.txt", "");
  EXPECT_TRUE(Reader().Load("a.txt"));
  EXPECT_EQ(folder.log(), "Reader: error: file(a.txt): line(4): 100% bad\r\n");
  EXPECT_FALSE(Reader().Load("empty.txt"));
  EXPECT_FALSE(Reader().Load("missing.txt"));
}

}  // namespace
