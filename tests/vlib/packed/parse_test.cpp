/*
 * Reads packed documents and checks the tree by its printed form, the getters by their optional
 * results and loading by the log. Much of the input is odd on purpose: cut short, repeated or
 * damaged, and the parser has to answer with a value instead of throwing. Only vdlDeserialize may
 * throw, and only when the request says that the file must load.
 */
#include "vlib/packed/parse.h"

#include <gmock/gmock.h>

#include <sstream>

#include "base/support/game_folder.h"
#include "formats/packed_writer.h"
#include "vlib/packed/document.h"

namespace velmo::deserialize_acp {
namespace {

using platform::Bytes;
using std::nullopt;

// Parses and prints in one go, so that a test reaches the whole tree and not just its root.
std::string printed(const Bytes& bytes, bool lower_case_keys = false) {
  std::ostringstream out;
  print(out, parse(bytes, lower_case_keys));
  return out.str();
}

TEST(PackedReader, BuildsTheTree) {
  const struct {
    Bytes bytes;
    const char* text;
  } cases[] = {
      {{}, "(empty)"},
      {{0x04}, "(empty)"},
      {{0x08, 0x80, 0x04}, "[]"},
      {{0, 2, 'i', 'd', 0, 0x09, 0x0B, 0x14, 5, 0x80}, R"({"id":5})"},
      {{0x09, 0x14, 5, 0x08, 0x01, 0x82, 0x1A, 1, 0xFF, 0x80}, R"({"5":[null],"false":(binary:1)})"},
      {{0x08, 0x08, 0x08, 0x80, 0x83, 0x00, 0x0C, 0x80}, "[[[]],true,(unknown),(error)]"},
      {{0x08, 0x03, 0x17, 9, 'c', 'u', 't'}, R"([true,""])"},
      {{0, 5, 'c', 0x08}, "(empty)"},
  };
  for (const auto& c : cases) EXPECT_EQ(printed(c.bytes), c.text);
}

TEST(PackedReader, TheFirstOfARepeatedKeyWins) {
  // Lower-casing is what makes Z and z the same key.
  const auto lower_cased = [](const char* json) { return printed(formats::pack_json(json), true); };
  EXPECT_EQ(lower_cased(R"({"Z": 1, "z": 2, "a": 3})"), R"({"z":1,"a":3})");
  // Two arrays under one key are joined instead of the second being dropped.
  EXPECT_EQ(lower_cased(R"({"K": [1], "k": [2], "a": 3})"), R"({"k":[1,2],"a":3})");
  // An array after a plain value does not fit; reading ends there, so even a is lost.
  EXPECT_EQ(lower_cased(R"({"K": 1, "k": [2], "a": 3})"), R"({"k":1})");
}

TEST(PackedReader, GettersConvertOnlyNumbers) {
  // A row with bytes alone expects nothing from all four getters. Whole numbers keep their low 32
  // bits, so 4294967298 gives 2, and fractions are cut towards zero, so -2.75 gives -2. The text
  // 12 is not turned into a number.
  const struct {
    Bytes bytes;
    std::optional<bool> flag;
    std::optional<int32_t> whole;
    std::optional<double> real;
    std::optional<basic_string_t> text;
  } cases[] = {
      {{0x03}, true, nullopt, nullopt, "true"},
      {{0x05}, false, 0, 0, "0"},
      {{0x14, 0xC8}, true, -56, -56, "-56"},
      {{0x15, 0xC8}, true, 200, 200, "200"},
      {{0x44, 2, 0, 0, 0, 1, 0, 0, 0}, true, 2, 4294967298.0, "4294967298"},
      {{0x36, 0, 0, 0x30, 0xC0}, true, -2, -2.75, "-2.75"},
      {{0x17, 2, '1', '2'}, nullopt, nullopt, nullopt, "12"},
      {{0x16, 1}},
      {{0x24, 1}},
      {{0x17, 3, '1', '2'}},
      {{0x0B}},
      {{0x0A}},
  };
  for (const auto& c : cases) {
    // Names the failing row by its index.
    SCOPED_TRACE(&c - cases);
    const scalar_t scalar{c.bytes};
    EXPECT_EQ(as_bool(scalar), c.flag);
    EXPECT_EQ(as_int(scalar), c.whole);
    EXPECT_EQ(as_double(scalar), c.real);
    EXPECT_EQ(as_string(scalar), c.text);
  }
}

TEST(PackedReader, LookUpsChainThroughWhatIsMissing) {
  const document_t document(formats::pack_json(R"({"list": [{"hp": 4000000000, "rate": 0.1}]})"));
  const value_t& root = document.root();
  // Too large for a signed 32-bit integer, but within the unsigned range.
  EXPECT_EQ(root["list"][0]["hp"].to_uint_or(0), 4'000'000'000);
  EXPECT_EQ(as_double(root["list"][0]["rate"]), 0.1);
  // The list has one element, so each step after it looks into a missing value, and the default
  // comes out at the end.
  EXPECT_EQ(root["list"][1]["hp"][0].to_int_or(7), 7);
  EXPECT_EQ(root["list"].to_string(), "");
}

TEST(PackedReader, SurvivesDamage) {
  const Bytes sound = formats::pack_json(R"({"a": [1, -300, 0.1, "", "text", {"a": null}], "b": 5000000000})");
  // Tries every shorter length and, at each position, every value of the byte. The results are not
  // compared; the test passes if each call returns.
  for (size_t i = 0; i < sound.size(); ++i) {
    printed(Bytes(sound.begin(), sound.begin() + i));
    for (int byte = 0; byte < 256; ++byte) {
      Bytes damaged = sound;
      damaged[i] = byte;
      printed(damaged, true);
    }
  }
  // Nesting stops at 256 levels, so a million openings cannot exhaust the stack.
  EXPECT_EQ(printed(Bytes(1'000'000, 0x08)), std::string(256, '[') + std::string(256, ']'));
}

TEST(PackedDocument, ThrowsOnlyIfItMustLoad) {
  const GameFolder folder;
  folder.write("data\\good.dat", formats::pack_json(R"({"A": 1})"));
  folder.write("data\\scalar.dat", "\x04");
  // The name alone is enough: the data folder and the .dat ending are added.
  EXPECT_EQ(vdlDeserialize({.name = "good", .lower_case_keys = true}).root()["a"].get_int(), 1);

  for (const char* name : {"missing", "scalar"}) {
    // Without must_load, a missing or unusable file gives an empty root and no exception.
    EXPECT_TRUE(vdlDeserialize({name}).root().empty());
    const request_t request{.name = name, .must_load = true};
    try {
      vdlDeserialize(request);
    } catch (...) {
      // Has to run inside the handler, as it logs the exception being handled. If nothing was
      // thrown, the line is absent and the check below fails.
      request.log_caught_error();
    }
  }
  // Both complaints share this start, and searching for them as one text also requires that
  // nothing stands between them.
  const std::string start = "vlib\\vdlDeserialize(81): error: deserialize. ";
  EXPECT_THAT(folder.log(), testing::HasSubstr(start + "can't load. missing \"missing\"\r\n" + start +
                                               "can't deserialize. scalar \"scalar\"\r\n"));
}

}  // namespace
}  // namespace velmo::deserialize_acp
