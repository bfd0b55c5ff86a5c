/*
 * Saves the player's data to packed bytes, loads them back and compares both the document and what
 * a script sees. Loading replaces the current data only if the bytes are accepted; odd entries
 * inside an accepted document are passed over one by one. The stored blob follows the same path
 * for retries of a battle.
 */
#include "gamedata/player/saved_user_data.h"

#include <sstream>

#include "formats/packed_writer.h"
#include "gamedata/player/party_test.h"
#include "gamedata/script/game_reset.h"
#include "vlib/packed/parse.h"

namespace velmo {
namespace {

struct SavedUserData : PartyTest {
  // Comparing the parsed text instead of the bytes lets two encodings of the same document count
  // as equal.
  static std::string Printed(const platform::Bytes& bytes) {
    std::ostringstream out;
    out << deserialize_acp::parse(bytes);
    return out.str();
  }

  static void ExpectSaved(std::string_view json) {
    EXPECT_EQ(Printed(save_user_data()), Printed(formats::pack_json(json)));
  }
};

TEST_F(SavedUserData, ComesBackAfterAReset) {
  ExpectSaved("{}");
  // `report` asks for `user_data()` on every call, because the reset below puts new data in place
  // of what `user` and `hero` refer to.
  Lua(R"(local user = user_data()
         user:set_money(300); user:set_max_map_level(6); user:set_exist(30, true); user:add_item_count(5, 3)
         local hero = user:unit(10)
         hero:add_exp(70); hero:set_fix_level(3); hero:carry_item(5); user:unit(20)
         function report()
           local hero = user_data():unit(10)
           return hero:get_level(), hero:get_exp(), hero:vital().hp, #hero:skills()
         end)");
  get_user_data()->record = {{30}, {{30, 10}}};
  // Unit 10 saves its own level 4, reached with 70 experience, beside the fixed level 3. Of the
  // three items 5, two are in stock and one is carried.
  constexpr auto saved = R"({"g": [300, 6, 1], "units": [20, {"g": [false, 2, 0, 10], "i": []},
      10, {"g": [true, 4, 3, 70], "i": [5]}], "exists": [30], "items": [[5, 3, 2, 1]],
      "record": {"ld": [30], "dr2": [30, 10]}})";
  ExpectSaved(saved);
  // Level 3 has 61 hp, and item 5 adds 2 + 61 * 0.5 = 32.5.
  EXPECT_EQ(Eval("report()"), "3 70 93.5 3");

  const platform::Bytes bytes = save_user_data();
  battle::port::reset_game();
  EXPECT_EQ(Eval("report()"), "1 0 41 1");
  EXPECT_TRUE(deserialize_user_data(bytes));
  EXPECT_EQ(Eval("report()"), "3 70 93.5 3");
  ExpectSaved(saved);
}

TEST_F(SavedUserData, PassesOverOddEntries) {
  ASSERT_TRUE(deserialize_user_data(formats::pack_json(R"({"g": [2000000, 7], "exists": [0, "x"], "record": 5,
      "units": [99, {}, 20, 0, 10, {"g": [null, 3, 0, 99], "i": [0, 7, "x"]}, 30],
      "items": [[9, 3, 1], [9, 8, 8, 0], 4, [0, 1, 1, 0]]})")));
  // Money is not held to the 999999 of `set_money`. The null leaves unit 10 present, its 99
  // experience drops to 59 to fit level 3, and the first entry for item 9 wins over the second.
  ExpectSaved(R"({"g": [2000000, 1, 1], "units": [20, {"g": [false, 2, 0, 10], "i": []},
      10, {"g": [true, 3, 0, 59], "i": [7]}], "items": [[9, 3, 1, 0]], "record": {"ld": [], "dr2": []}})");
  // Three of item 9 are more than can be gained in play, so adding gives 0, yet one can still be
  // taken away.
  EXPECT_EQ(Eval("user_data():add_item_count(9), user_data():add_item_count(9, -1)"), "0 -1");
}

TEST_F(SavedUserData, IsNotWipedByBytesThatHoldNoObject) {
  get_user_data()->set_money(5);
  EXPECT_FALSE(deserialize_user_data(formats::pack_json("[1]")));
  EXPECT_FALSE(deserialize_user_data(platform::Bytes{0xFF}));
  EXPECT_EQ(get_user_data()->money(), 5);
  // No bytes at all are accepted and mean a new start, unlike bytes that hold something other than
  // an object.
  EXPECT_TRUE(deserialize_user_data({}));
  EXPECT_EQ(get_user_data()->money(), 0);
}

TEST_F(SavedUserData, LetsABattleBeRetriedAgainAndAgain) {
  get_user_data()->set_money(5);
  store_user_data_blob();
  // Restoring leaves the blob in place, so the second attempt works like the first. Only the
  // erasure ends that, and a failed restore leaves the data alone.
  for (int attempt = 0; attempt < 2; ++attempt) {
    get_user_data()->set_money(99);
    EXPECT_TRUE(restore_user_data_blob());
    EXPECT_EQ(get_user_data()->money(), 5);
  }
  erase_user_data_blob();
  EXPECT_FALSE(restore_user_data_blob());
  EXPECT_EQ(get_user_data()->money(), 5);
}

}  // namespace
}  // namespace velmo
