#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/support/tale_test.h"
#include "base/screen/frame_control.h"
#include "battle/command/turn_menu.h"
#include "battle/phase/phase.h"
#include "battle/port/port.h"
#include "battle/system/system.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "device/support/pictures.h"
#include "script/host/script_error.h"

using testing::HasSubstr;

namespace {

/// The sample's garden battle, started by a tale of the test's own that notes how it ended.
class GardenBattle : public TaleTest {
 protected:
  GardenBattle() {
    WriteTale(
        "function labels.top() btl_initialize_(10, false, false) btl_run_() "
        "repeat idle() until btl_result_() ~= -2 print('The battle ended: ' .. btl_result_()) "
        "while true do idle() end end");
    Play("wait 5");
  }

  bool Ended() { return game.log().find("The battle ended: ") != std::string::npos; }

  /// Ends the player's turn by the keys and waits for the battle to turn, or to end. False, leaving a picture, when it
  /// does not.
  bool EndTurn() {
    const auto battle = velmo::battle::port::find_battle();
    if (!battle || Ended()) return true;
    const uint32_t half_turns = battle->half_turns;
    for (int step = 0; step < 60 && battle->half_turns == half_turns && !Ended(); ++step) {
      // Backing out of whatever is open reaches the top, where the same key opens the turn menu; its first row ends
      // the turn.
      Play("key Escape\nwait 6");
      if (TurnMenuOpen(*battle)) Play("key Return");
      Play("wait 20");
    }
    const bool turned = battle->half_turns != half_turns || Ended();
    if (!turned) {
      SaveShot(game.picture(), "stall-" + std::to_string(half_turns));
      const auto* phase = dynamic_cast<velmo::battle::phase::tasked_phase_t*>(battle->current_phase.get());
      std::string tasks;
      if (phase)
        for (const auto& task : phase->tasks()) tasks += std::string(typeid(*task).name()) + " ";
      ADD_FAILURE() << "held " << FrameHold << " disguised " << DisguiseActive << " phase "
                    << (battle->current_phase ? typeid(*battle->current_phase).name() : "none") << " tasks " << tasks;
    }
    return turned;
  }

  /// Whether the player's turn menu is the active task.
  static bool TurnMenuOpen(velmo::battle::system_t& battle) {
    const auto* phase = dynamic_cast<velmo::battle::phase::tasked_phase_t*>(battle.current_phase.get());
    return phase && !phase->tasks().empty() &&
           dynamic_cast<velmo::battle::phase::manual::turn_menu_t*>(phase->tasks().back().get());
  }

  /// Who holds each of the stage's hotspots: 0 nobody, or a side.
  static std::vector<int32_t> HotspotOwners() {
    std::vector<int32_t> owners;
    velmo::battle::port::find_battle()->territories->for_each([&](velmo::battle::territory::territory_t& spot) {
      if (const auto* hotspot = dynamic_cast<velmo::battle::territory::hotspot_t*>(&spot))
        owners.push_back(hotspot->state().owner);
      return false;
    });
    return owners;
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

// Off until its way of ending a turn goes back to the turn menu's first row, and its loss follows the stage's lantern.
TEST_F(GardenBattle, DISABLED_APlayerWhoOnlyWaitsLosesAndTheEnemiesTakeAHotspot) {
  bool taken = false;
  for (int turn = 0; turn < 100 && !Ended(); ++turn) {
    ASSERT_TRUE(EndTurn()) << "the battle stalls";
    if (!Ended()) taken = taken || testing::Value(HotspotOwners(), testing::Contains(2));
  }
  EXPECT_THAT(game.log(), HasSubstr("The battle ended: -1"));
  EXPECT_TRUE(taken);
  EXPECT_EQ(ScriptErrorCount, 0);
}

// Off until its way of ending a turn goes back to the turn menu's first row: it can pick "Escape" again and again.
TEST_P(RandomBattle, DISABLED_NeitherCrashesNorStallsUnderRandomInput) { Survive(GetParam()); }

/// CI plays a few seeds; VANTORIA_BATTLE_SEEDS=200 plays that many, each in a game of its own.
uint32_t Seeds() {
  const char* wanted = std::getenv("VANTORIA_BATTLE_SEEDS");
  return wanted ? static_cast<uint32_t>(std::strtoul(wanted, nullptr, 10)) : 2;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBattle, testing::Range(1u, Seeds() + 1));

}  // namespace
