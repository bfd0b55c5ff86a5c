/*
 * Packs small JSON documents into the puppet data file and checks the entries that load_bt_puppet
 * builds from them for a kind and a model. Entries are kept between calls, so the fixture resets
 * them before and after each test, and a test has to write its document before its first load. The
 * test of the source forms skips the file and hands parsed values straight to read_source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "base/support/game_folder.h"
#include "field/puppet/bt_puppet.h"
#include "formats/packed_writer.h"
#include "vlib/packed/parse.h"

namespace {

using namespace velmo::puppet;
using testing::HasSubstr;
using namespace std::literals;

struct BtPuppet : testing::Test {
  BtPuppet() { reset_bt_puppet(); }
  ~BtPuppet() override { reset_bt_puppet(); }

  void Write(std::string_view json) const { folder.write("data\\btPuppet.dat", formats::pack_json(json)); }

  GameFolder folder;
};

TEST_F(BtPuppet, ModelsInheritTheirKindsDefaults) {
  Write(R"({"S": {"": {"DEAD": ["fall"], "RUN": ["jog"], ".SHORT": 2},
                  "unit\\ch001": {"RUN": ["dash"], "HIT": {".hit": [0.5, 0.2], ".hm": [2]}}},
            "SX": {"unit\\ch001": {"RUN": ["never"]}}})");
  const puppetinf_t& entry = load_bt_puppet('S', "unit\\ch001");
  // The model's own RUN replaces the one from the defaults, while DEAD and the shortening are
  // inherited. The kind has to match exactly, so nothing comes from "SX".
  EXPECT_EQ(entry.sources.at("RUN"sv).front().name, "dash");
  EXPECT_EQ(entry.sources.at("DEAD"sv).front().name, "fall");
  EXPECT_EQ(entry.default_shortening, 2);
  // Hit times are sorted, whatever their order in the document.
  EXPECT_EQ(entry.timings.at("HIT"sv).hits, (std::vector<double>{0.2, 0.5}));
  const hitmarkinf_t& mark = entry.hit_marks.at("HIT"sv);
  // The document gives only the kind of the mark; the values checked below are what the parts left
  // out fall back to.
  EXPECT_EQ(mark.kind, 2);
  EXPECT_EQ(mark.first_factor, 1);
  EXPECT_EQ(mark.volume_factor, 1);
  EXPECT_TRUE(mark.sound.empty());
  EXPECT_EQ(mark.second, -1);
}

TEST_F(BtPuppet, MotionObjectsStoreOnlyWhatTheyMean) {
  Write(R"({"A": {"golem": {"IDLE": {".launch": 0}, "NONE": {".hm": [0, 1]}, "ONE": {".hit": 0.3},
                            "LATE": {".end": 1.5, ".short": 0.25}}}})");
  const puppetinf_t& entry = load_bt_puppet('A', "golem");
  // A launch of 0 and a mark of kind 0 mean nothing, so no entry is stored and readers must expect
  // the key to be absent.
  EXPECT_FALSE(entry.timings.contains("IDLE"sv));
  EXPECT_FALSE(entry.hit_marks.contains("NONE"sv));
  EXPECT_EQ(entry.timings.at("ONE"sv).hits, std::vector<double>{0.3});
  EXPECT_EQ(entry.timings.at("LATE"sv).end, 1.5);
  EXPECT_EQ(entry.shortenings.at("LATE"sv), 0.25f);
  EXPECT_TRUE(std::isnan(entry.default_shortening));
}

TEST_F(BtPuppet, AnUnnamedModelGetsACopyOfTheDefaultsOnce) {
  Write(R"({"S": {"": {"STAND": [[1, false, "idle"]]}}})");
  puppetinf_t& first = load_bt_puppet('S', "unit\\ch009");
  EXPECT_EQ(first.sources.at("STAND"sv).front().time, std::numeric_limits<double>::infinity());
  // The same address shows that the copy is made once and then handed out again.
  EXPECT_EQ(&first, &load_bt_puppet('S', "unit\\ch009"));
  EXPECT_TRUE(load_bt_puppet('A', "unit\\ch009").sources.empty());
}

TEST_F(BtPuppet, SourcesOfEveryForm) {
  const struct {
    const char* json;
    const char* name;
    double time;
    bool mark;
    int repeat;
  } cases[] = {
      {R"("walk")", "walk", NAN, false, 0},
      {R"([0, true, 0.3])", "", 0.3, true, 0},
      {R"([0, false, "x"])", "", 0, false, 0},
      {R"([1, false, "loop"])", "loop", INFINITY, false, 0},
      {R"([2, false, "attack", 0.5])", "attack", 0.5, false, 0},
      {R"([3, false, "swing", 1])", "swing", NAN, false, 0},
      {R"([3, false, "swing", 2])", "swing", 0, false, 2},
  };
  for (const auto& c : cases) {
    const platform::Bytes bytes = formats::pack_json(std::string("[") + c.json + "]");
    velmo::puppet::name_pool_t pool;
    // The first number of a list picks the form. Form 1 plays without end, form 2 plays for the
    // given time, and form 3 repeats: a count of 1 is the same as the bare name, while 2 is stored
    // as the repeat with a time of 0.
    const source_t source = read_source(velmo::deserialize_acp::parse(bytes)[0], "S", "m", "M", pool);
    EXPECT_EQ(source.name, c.name) << c.json;
    // A NaN is not equal even to itself, so it needs this check in place of a comparison.
    if (std::isnan(c.time)) {
      EXPECT_TRUE(std::isnan(source.time)) << c.json;
    } else {
      EXPECT_EQ(source.time, c.time) << c.json;
    }
    EXPECT_EQ(source.mark, c.mark) << c.json;
    EXPECT_EQ(source.repeat, c.repeat) << c.json;
  }
}

TEST_F(BtPuppet, ABadSourceIsLoggedAndPlaysNothing) {
  Write(R"({"S": {"unit\\ch001": {"ODD": [[4, false, "x"], [2, false, "y"], "ok"]}}})");
  const source_list_t& sources = load_bt_puppet('S', "unit\\ch001").sources.at("ODD"sv);
  ASSERT_EQ(sources.size(), 3u);
  // Form 4 does not exist, and form 2 lacks its time. Both keep their places in the list as
  // nameless sources, so the good one after them is still the third.
  for (const source_t& bad : {sources[0], sources[1]}) {
    EXPECT_TRUE(bad.name.empty());
    EXPECT_TRUE(bad.mark);
    EXPECT_TRUE(std::isnan(bad.time));
  }
  EXPECT_EQ(sources[2].name, "ok");
  // The log names kind, model and motion, which is enough to find the bad entry in the document.
  EXPECT_THAT(folder.log(), HasSubstr("vlib\\vdlPuppet(453): error: puppet source error. \"S/unit\\ch001/ODD\" "));
}

TEST_F(BtPuppet, AMissingDocumentLeavesEmptyEntries) {
  // With no file written the load still returns an entry, just without sources.
  EXPECT_TRUE(load_bt_puppet('S', "unit\\ch001").sources.empty());
}

}  // namespace
