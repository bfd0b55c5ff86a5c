/*
 * Checks the shader preprocessor from the outside: source text goes into preprocess, and the tests
 * compare the text that comes back or the SourceError it throws. Comparisons of output go through
 * squeezed, so expected strings do not depend on how the preprocessor spaces its tokens. Newlines
 * survive that step, which lets the same comparisons prove that surviving text keeps its line
 * number. Failure tests call preprocess directly.
 */
#include "platform/gfx/effect/hlsl/preprocessor.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace gfx::effect::hlsl {
namespace {

using testing::HasSubstr;

/// The preprocessed text with only the spaces that part two names or numbers, for comparing; quoted text stays.
std::string squeezed(std::string_view source) {
  const std::string text = preprocess(source);
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  std::string out;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    // Inside quotes a backslash takes the next character with it, so an escaped quote does not end
    // the string.
    if (text[i] == '\\' && quoted) {
      out += text.substr(i++, 2);
    } else if (text[i] != ' ' || quoted) {
      quoted ^= text[i] == '"';
      out += text[i];
    } else {
      const size_t next = text.find_first_not_of(' ', i);
      // A run of spaces shrinks to one only between two word characters: "float4  v" gives "float4
      // v", while "y + 1" gives "y+1".
      if (next != std::string::npos && !out.empty() && word(out.back()) && word(text[next])) out += ' ';
      // The loop's own increment then lands on the next non-space character, or on the end of the
      // text.
      i = (next == std::string::npos ? text.size() : next) - 1;
    }
  }
  return out;
}

TEST(Preprocessor, ExpandsMacrosAndKeepsEveryLineInPlace) {
  const struct {
    const char *source, *expected;
  } cases[] = {
      {"#define N 4\nfloat a[N];", "\nfloat a[4];"},
      {"#define MUL(a, b) ((a) * (b))\nx = MUL(y + 1, 2);", "\nx=((y+1)*(2));"},
      {"#define CAT(a, b) a##b\nCAT(float, 4) v;", "\nfloat4 v;"},
      {"#define STR(a) #a\nSTR(x  \"q\")", "\n\"x \\\"q\\\"\""},
      // A macro is not expanded inside its own expansion.
      {"#define f f + 1\nf", "\nf+1"},
      {"#define A B\n#define B A\nA", "\n\nA"},
      {"#define F(x) [x]\nF(\n1)\nnext", "\n[1]\n\nnext"},
      {"a /* one\ntwo */ b // three\nc", "a b\n\nc"},
      {"#define LONG 1 + \\\n 2\nLONG", "\n\n1+2"},
      {"#undef X\n#define X 1\n#undef X\nX", "\n\n\nX"},
      {"#pragma warning(disable: 3571)\nok", "\nok"},
      {"#pragma pack_matrix( row_major )\nok", "#pragma pack_matrix(row_major)\nok"},
      {"\"// not a comment\"", "\"// not a comment\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(squeezed(c.source), c.expected) << c.source;
  }
}

TEST(Preprocessor, KeepsTheBranchesThatConditionsChoose) {
  const struct {
    const char* condition;
    bool kept;
  } cases[] = {
      {"#if 1", true},
      {"#if 0", false},
      {"#ifdef ONE", true},
      {"#ifndef ONE", false},
      {"#if defined(ONE) && !defined TWO", true},
      {"#if TWO", false},  // an unknown name counts 0
      {"#if ONE + 2 * 3 == 7 && (0x10 >> 2) == 4", true},
      {"#if -1 < 0 && ~0 == -1 && 7 % 4 == 3", true},
      {"#if 1 ? 0 : 1", false},
      {"#if HALF(8) == 4", true},
  };
  for (const auto& c : cases) {
    const std::string source =
        fmt::format("#define ONE 1\n#define HALF(x) ((x) / 2)\n{}\nyes\n#else\nno\n#endif", c.condition);
    // Both results hold six newlines, one for each line break in the source; only the place of the
    // surviving word differs.
    EXPECT_EQ(squeezed(source), c.kept ? "\n\n\nyes\n\n\n" : "\n\n\n\n\nno\n") << c.condition;
  }
  EXPECT_EQ(squeezed("#if 0\n#if 1\na\n#else\nb\n#endif\n#elif 1\nc\n#else\nd\n#endif"), "\n\n\n\n\n\n\nc\n\n\n");
}

TEST(Preprocessor, NamesTheLineOfEveryFault) {
  const struct {
    const char *source, *reason;
    int line;
  } cases[] = {
      {"ok\n#include \"common.fxh\"", "cannot open \"common.fxh\"", 2},
      {"#if 1\nok", "#if without #endif", 1},
      {"\n\n#endif", "#endif without #if", 3},
      {"#if 1\n#else\n#else\n#endif", "#else without #if", 3},
      {"#error stop here", "#error stop here", 1},
      {"#if 1 / 0\n#endif", "division by zero", 1},
      {"#if (1\n#endif", "without \")\"", 1},
      {"#frobnicate", "unknown directive", 1},
      {"#define F(x) x\n\nF(1, 2)", "takes 1 arguments and is given 2", 3},
      {"#define F(x) x\nF(1", "not closed", 2},
  };
  for (const auto& c : cases) {
    try {
      preprocess(c.source);
      // Reached only when nothing was thrown; without it, wrongly accepted source would pass.
      ADD_FAILURE() << c.source;
    } catch (const SourceError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.source;
      // Lines count from 1, and an unclosed #if is reported where it opens, not at the end of the
      // text.
      EXPECT_EQ(error.line, c.line) << c.source;
    }
  }
}

TEST(Preprocessor, StopsMacrosThatGrowWithoutEnd) {
  // Each level doubles the text: 2^40 tokens in the end, unless the preprocessor stops first.
  std::string source = "#define M0 x x\n";
  for (int i = 1; i <= 40; ++i) source += fmt::format("#define M{} M{} M{}\n", i, i - 1, i - 1);
  source += "M40";
  EXPECT_THROW(preprocess(source), SourceError);

  std::string deep;
  for (int i = 0; i < 100'000; ++i) deep += '(';
  EXPECT_THROW(preprocess("#if " + deep + "\n#endif"), SourceError);
}

}  // namespace
}  // namespace gfx::effect::hlsl
