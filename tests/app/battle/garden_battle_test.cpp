#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/battle/battle_tale.h"
#include "app/support/tale_test.h"
#include "base/process/process_stack.h"
#include "base/screen/frame_control.h"
#include "battle/command/manual_phase.h"
#include "battle/phase/phase.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "device/support/pictures.h"
#include "frontend/overlay/overlay_stack.h"
#include "gamedata/player/saved_user_data.h"
#include "scenario/message/message_window.h"
#include "script/host/script_error.h"
#include "script/stack/scripts.h"

using testing::HasSubstr;
namespace side = velmo::battle::unit::side;

namespace {

/// Rows of the turn menu: end turn, call, retry, escape.
constexpr int turn_retry = 2, turn_escape = 3;

/// The stage's table number of the gloom sprites, whose reaching the gate lantern loses the battle.
constexpr int32_t gloom_sprite = 1000;

/// The sample's garden battle, started by a tale of the test's own that notes how it ended. A retry starts it over, as
/// the sample's story does. It plays in a small window, which costs the software renderer a quarter of the default's
/// pixels; keys and clicks reach it as they would any other.
class GardenBattle : public TaleTest {
 protected:
  GardenBattle() {
    UseWindowOf(512, 288);
    WriteTale(
        "function labels.top() local retry = false "
        "repeat btl_initialize_(10, false, retry) btl_run_() repeat idle() until btl_result_() ~= -2 "
        "print('The battle ended: ' .. btl_result_()) retry = true for _ = 1, 30 do idle() end "
        "until btl_result_() ~= 2 "
        "while true do idle() end end "
        "function labels.restart() jump 'title:top' end");  // Back to the title, as the sample's own start does.
    Play("wait 5");
  }

  /// Whether the battle has ended other than by a retry.
  bool Ended() {
    const std::string& log = game.log();
    for (size_t at = log.find(battle_ended); at != std::string::npos; at = log.find(battle_ended, at + 1))
      if (log.compare(at + battle_ended.size(), 1, "2") != 0) return true;
    return false;
  }

  /// Ends the player's turn by the keys, reading on through what is said, and waits for the battle to turn, or to end,
  /// or for the game to quit, as the system menu may have had it do. False, leaving a picture, when none comes.
  bool EndTurn() {
    const std::weak_ptr<velmo::battle::system_t> watched = velmo::battle::port::find_battle();
    const auto battle = [&] { return watched.lock(); };  // Held by the test, it would outlive its end.
    if (!battle() || Ended() || !game.running()) return true;
    const uint32_t half_turns = battle()->half_turns;
    const auto still = [&] { return battle() && battle()->half_turns == half_turns && !Ended() && game.running(); };
    // While the battle asks nothing of the player she holds Ctrl, which hurries it on.
    bool hurrying = false;
    const auto press = [&](std::string_view keys) {
      Play((std::exchange(hurrying, false) ? "up Ctrl\n" : "") + std::string(keys) + "\nwait 2");
    };
    for (int tries = 0; tries < 1500 && still(); ++tries) {
      Watch(*battle());
      if (IsTopProcess("Script")) {
        // What is said goes on. In the backlog, which the wheel or a key may have opened, Return plays a voice, and in
        // a save or load menu, which a window button may have opened, it chooses a slot: the player backs out of them.
        press(IsBacklogOpen() || IsOverlayMenuOpen() ? "key Escape" : "key Return");
      } else if (!IsTopProcess("Battle")) {
        press("key Escape");  // Such as the system menu, over a battle that waits.
      } else if (Top() == "turn") {
        press("key Home\nkey Return");  // Back from a question the menu keeps its row: the first ends the turn.
      } else if (dynamic_cast<velmo::battle::phase::manual::manual_phase_t*>(battle()->current_phase.get())) {
        press("key Escape");  // Backing out of whatever is open reaches the top, where it opens the menu.
      } else {
        Play(std::exchange(hurrying, true) ? "wait 4" : "down Ctrl\nwait 4");
      }
    }
    if (hurrying) Play("up Ctrl");
    if (!still()) return true;
    SaveShot(game.picture(), "stall-" + std::to_string(half_turns));
    const auto* phase = dynamic_cast<velmo::battle::phase::tasked_phase_t*>(battle()->current_phase.get());
    std::string tasks;
    if (phase)
      for (const auto& task : phase->tasks()) tasks += std::string(task->name()) + " ";
    ADD_FAILURE() << "held " << FrameHold << " disguised " << DisguiseActive << " phase "
                  << (battle()->current_phase ? typeid(*battle()->current_phase).name() : "none") << " tasks " << tasks
                  << " on top " << TopProcessName() << " script " << GetScriptFileFromTop(0).value_or("-");
    return false;
  }

  /// How the battle stood when it was first found decided.
  struct Decision {
    int32_t result = 0;
    bool party_lives = false;
    /// A hotspot that the enemy holds or has begun to take, with a gloom sprite on it.
    bool sprite_on_hotspot = false;
  };
  std::optional<Decision> decision;

  void Watch(velmo::battle::system_t& battle) {
    if (decision || battle.result() == -3) return;
    decision = Decision{.result = battle.result()};
    battle.units->for_each([&](const std::shared_ptr<velmo::battle::unit::unit_t>& unit) {
      if (!unit->logical()->alive) return;
      if (unit->side == side::player) decision->party_lives = true;
      if (unit->unit_id != gloom_sprite) return;
      battle.territories->for_each([&](velmo::battle::territory::territory_t& spot) {
        const auto* hotspot = dynamic_cast<velmo::battle::territory::hotspot_t*>(&spot);
        if (hotspot && spot.contains(unit->get_cell()) &&
            (hotspot->state().owner == side::enemy || hotspot->state().counting_group == side::enemy))
          decision->sprite_on_hotspot = true;
        return false;
      });
    });
  }

  /// The name of the task on top of the player's phase, or "" outside it.
  static std::string Top() {
    const auto battle = velmo::battle::port::find_battle();
    const auto* phase =
        battle ? dynamic_cast<velmo::battle::phase::manual::manual_phase_t*>(battle->current_phase.get()) : nullptr;
    return phase && !phase->tasks().empty() ? phase->tasks().back()->name() : "";
  }

  /// Reads on through what is said, and backs out of what is open, until the player may pick a unit.
  void ReachTop() {
    for (int tries = 0; tries < 600 && Top() != "top"; ++tries) {
      if (IsTopProcess("Script")) {
        Play("key Return\nwait 2");
      } else if (Top().empty()) {
        Play("wait 2");
      } else {
        Play("key Escape\nwait 2");
      }
    }
    ASSERT_EQ(Top(), "top") << "on top: " << TopProcessName();
  }

  /// Picks the row of the menu on top by the keys, from its first.
  void Choose(int row) {
    Play("wait 2\nkey Home");
    for (int down = 0; down < row; ++down) Play("key Down");
    Play("key Return\nwait 2");
  }

  /// From the top of the player's phase: the turn menu.
  void Escape() {
    Play("key Escape\nwait 2");
    ASSERT_EQ(Top(), "turn");
  }

  /// Where each of the player's units stands, and its life and SP.
  struct Member {
    int32_t unit_id;
    velmo::grid::grid_i cell;
    float hp, mp;
    bool operator==(const Member&) const = default;
  };
  static std::vector<Member> Party() {
    std::vector<Member> party;
    velmo::battle::port::find_battle()->units->for_each([&](const std::shared_ptr<velmo::battle::unit::unit_t>& unit) {
      const auto vital = unit->logical()->vital();
      if (unit->side == side::player) party.push_back({unit->unit_id, unit->get_cell(), vital.hp, vital.mp});
    });
    return party;
  }
};

class RandomBattle : public GardenBattle, public testing::WithParamInterface<uint32_t> {
 protected:
  /// Lines of input thrown at the battle: clicks and moves anywhere on the screen, the keys it answers to, the wheel
  /// and a few frames of rest between them.
  static std::string RandomInput(uint32_t seed, int lines, int width, int height) {
    static constexpr std::array keys{"Return", "Escape", "BackSpace", "Space", "Up",   "Down",
                                     "Left",   "Right",  "Tab",       "Shift", "Ctrl", "PageUp"};
    std::mt19937 random(seed);
    const auto below = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    std::string input;
    for (int i = 0; i < lines; ++i) {
      const int x = below(width), y = below(height);
      switch (below(8)) {
        case 0:
        case 1: input += "click " + std::to_string(x) + ' ' + std::to_string(y); break;
        case 2: input += "rclick " + std::to_string(x) + ' ' + std::to_string(y); break;
        case 3: input += "move " + std::to_string(x) + ' ' + std::to_string(y); break;
        case 4: input += "wheel " + std::to_string(below(2) == 0 ? -1 - below(2) : 1 + below(2)); break;
        case 5:
        case 6: input += std::string("key ") + keys[below(static_cast<int>(keys.size()))]; break;
        default: input += "pad " + std::string(1, static_cast<char>('0' + below(10))); break;
      }
      input += "\nwait " + std::to_string(1 + below(12)) + '\n';
    }
    return input;
  }

  /// Throws random input at the battle, then has the player end her turns; whatever the input left open, the battle
  /// must go on turning.
  void Survive(uint32_t seed) {
    const platform::Image screen = game.picture();
    Play(RandomInput(seed, 150, screen.width(), screen.height()));
    for (int turn = 0; turn < 2 && !Ended(); ++turn) ASSERT_TRUE(EndTurn()) << "seed " << seed << ": a stall";
    EXPECT_EQ(ScriptErrorCount, 0) << "seed " << seed;
  }
};

TEST_F(GardenBattle, APlayerWhoOnlyWaitsLosesWhenAGloomSpriteTakesTheGateLantern) {
  for (int turn = 0; turn < 60 && !Ended(); ++turn) ASSERT_TRUE(EndTurn()) << "the battle stalls";
  EXPECT_THAT(game.log(), HasSubstr("The battle ended: -1"));
  ASSERT_TRUE(decision);
  EXPECT_EQ(decision->result, -1);
  EXPECT_TRUE(decision->party_lives) << "lost by the lantern, not by falling";
  EXPECT_TRUE(decision->sprite_on_hotspot);
  EXPECT_EQ(ScriptErrorCount, 0);
}

TEST_F(GardenBattle, RetryStartsOverWithThePartyAsItSetOffAndEscapingEndsWithZero) {
  ReachTop();
  const std::vector<Member> start = Party();
  const platform::Bytes party_data = velmo::save_user_data();
  const std::weak_ptr<velmo::battle::system_t> first = velmo::battle::port::find_battle();

  // Mira goes to the gate lantern and casts her glimmer there, which costs her SP.
  Play("key Return\nwait 2");
  ASSERT_EQ(Top(), "move");
  Play("key Right\nkey Right\nkey Right\nkey Up\nkey Return");
  PlayUntil([] { return Top() == "command"; });
  Choose(1);
  ASSERT_EQ(Top(), "destination");
  Play("key Return\nwait 2");  // Where the cursor starts.
  ASSERT_EQ(Top(), "confirm");
  Play("key Return\nwait 2");
  ReachTop();
  ASSERT_NE(Party(), start);

  Escape();
  Choose(turn_retry);
  ASSERT_EQ(Top(), "confirm");
  Play("key Return");  // Yes.
  PlayUntil([&] { return first.expired() && velmo::battle::port::find_battle(); });
  ReachTop();
  EXPECT_EQ(Party(), start);
  EXPECT_EQ(velmo::save_user_data(), party_data);

  Escape();
  Choose(turn_escape);
  ASSERT_EQ(Top(), "confirm");
  Play("key Return");
  PlayUntil([&] { return Ended(); });
  const std::string& log = game.log();
  const size_t retried = log.find("The battle ended: 2"), escaped = log.find("The battle ended: 0");
  EXPECT_NE(escaped, std::string::npos);
  EXPECT_LT(retried, escaped);
  EXPECT_EQ(ScriptErrorCount, 0);
}

TEST_P(RandomBattle, NeitherCrashesNorStallsUnderRandomInput) { Survive(GetParam()); }

/// CI plays a few seeds; VANTORIA_BATTLE_SEEDS=200 plays that many, each in a game of its own.
uint32_t Seeds() {
  const char* wanted = std::getenv("VANTORIA_BATTLE_SEEDS");
  return wanted ? static_cast<uint32_t>(std::strtoul(wanted, nullptr, 10)) : 2;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBattle, testing::Range(1u, Seeds() + 1));

}  // namespace
