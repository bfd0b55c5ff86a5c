#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/battle/battle_tale.h"
#include "app/support/tale_test.h"
#include "battle/command/command_runner.h"
#include "battle/command/manual_phase.h"
#include "battle/command/views/views.h"
#include "battle/grid/grid.h"
#include "battle/phase/commander.h"
#include "battle/port/port.h"
#include "battle/stage/variables.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "device/support/pictures.h"
#include "gamedata/rules/skills.h"
#include "gamedata/support/tables.h"
#include "gamedata/tables/experience.h"
#include "vlib/object/pre_shared.h"
#include "world/renderer/camera.h"

using testing::HasSubstr;
namespace phase = velmo::battle::phase;

namespace {

constexpr int32_t mira = 10, gloom_sprite = 1000;
constexpr int32_t glimmer = 0x01000101;  ///< The map darkens while it plays.

/// The sample's garden with Mira two cells from a gloom sprite and Tobin looking on, and an event at the enemy's first
/// turn that names a map that is not there. The game plays it in its own window, as the sample's story would.
class BattleShow : public TaleTest {
 protected:
  BattleShow() {
    // Large, so that a part of the picture shows the figures at a size where one can tell them apart.
    UseWindowOf(1280, 720);
    WriteTale(OneBattleTale(99));
    // A data folder of its own, which the stage joins.
    namespace fs = std::filesystem;
    const fs::path data = folder.program() / "data";
    const fs::path sample = fs::read_symlink(data);
    fs::remove(data);
    fs::copy(sample, data, fs::copy_options::recursive);
    WriteDocument(folder, "btS00099", R"([
      [5, "garden", "The Terraced Garden"],
      [7, 1, 10, -1, 0, 7, 7, 0],
      [7, 1, 20, -1, 0, 9, 7, 0],
      [7, 2, 1000, 1, 2, 7, 5, 2],
      [7, 2, 1010, 1, 2, 2, 2, 2],
      [24, 7, 6, null, 2.5],
      [1, 1, [[22, "before", 1], [5, "nowhere"]], 1, 2],
      [32, "Defeat all the foes", "The whole party tires out"]
    ])");
    Play("wait 5");
    // Drawing takes most of a frame's time there, so only the frames just before a picture are drawn.
    game.set_drawing(false);
  }

  std::shared_ptr<phase::manual::manual_phase_t> Manual() {
    const auto battle = velmo::battle::port::find_battle();
    return battle ? std::dynamic_pointer_cast<phase::manual::manual_phase_t>(battle->current_phase) : nullptr;
  }

  bool AtTop() {
    const auto manual = Manual();
    return manual && !manual->tasks().empty() && std::string(manual->tasks().back()->name()) == "top";
  }

  std::shared_ptr<velmo::battle::unit::unit_t> UnitOf(int32_t id) {
    return velmo::battle::port::find_battle()->units->find_if(
        [&](const std::shared_ptr<velmo::battle::unit::unit_t>& unit) { return unit->unit_id == id; });
  }

  /// The whole window, and the part of it around the cell.
  void Shot(const std::string& name, velmo::grid::grid_i near = {}) {
    const platform::Image picture = game.picture();
    SaveShot(picture, "staging-" + name);
    if (!near.is_set()) return;
    const math::Vector3 middle = velmo::renderer::frame_capture.project(velmo::grid::cell_at(near)->centre);
    const math::Size part{picture.width() / 3, picture.height() / 3};
    const math::Point corner{
        std::clamp(static_cast<int32_t>(middle.x) - part.width / 2, 0, picture.width() - part.width),
        std::clamp(static_cast<int32_t>(middle.y) - part.height / 2, 0, picture.height() - part.height)};
    SaveShot(picture.cropped(math::Rect::at(corner, part)), "staging-" + name + "-near");
  }
};

TEST_F(BattleShow, ALevelUpWhileTheMapDarkensAndABattleThatGoesOnAfterAFailingEvent) {
  PlayUntil([&] { return AtTop(); }, "key Return\nwait 10");
  const auto hero = UnitOf(mira);
  const auto sprite = UnitOf(gloom_sprite);
  ASSERT_TRUE(hero && sprite);
  const int32_t level = hero->logical()->level;
  hero->data->set_exp(velmo::get_exp_for_level(level + 1) - 1);
  hero->invalidate_logical(true);

  // As the command menu does once the player has confirmed her target.
  const auto command = std::make_shared<phase::command_t>();
  command->skill = velmo::find_skill(glimmer);
  command->skill_id = glimmer;
  command->usable = true;
  const auto commander = phase::make_commander(
      {.unit = hero, .before = hero->get_cell(), .command = command, .target = sprite->get_cell()});
  const auto manual = Manual();
  manual->push_task(velmo::pre_shared::make<phase::manual::command_runner_t>(*manual, commander), 0);
  // Before the map darkens, while it is dark around Mira and the sprite, and as her new level shows.
  for (int frame = 4; frame <= 240; frame += 4) {
    if (frame != 4 && frame != 16 && frame != 72) {
      Play("wait 4");
      continue;
    }
    PlayDrawn("wait 4");
    Shot("glimmer-" + std::to_string(frame), {8, 6});
  }
  EXPECT_EQ(hero->logical()->level, level + 1);

  // Her status, as the player's status view shows it.
  PlayUntil([&] { return AtTop(); }, "wait 10");
  Manual()->push_task(velmo::pre_shared::make<phase::manual::cmd_status_detail_t>(*Manual(), hero, [] {}), 0);
  Play("wait 18");
  PlayDrawn("wait 2");
  Shot("status-detail", {8, 6});
  Play("key Escape\nwait 10");

  // The player ends her turn; the enemy's turn begins with the event that fails, and the battle goes on to hers.
  PlayUntil([&] { return AtTop(); }, "wait 10");
  Manual()->clear_tasks(0);
  const uint32_t half_turns = velmo::battle::port::find_battle()->half_turns;
  PlayUntil([&] { return AtTop() && velmo::battle::port::find_battle()->half_turns == half_turns + 2; },
            "key Return\nwait 10");
  // Her turn waits for her at its top, where two frames more are drawn for the picture.
  PlayDrawn("wait 2");
  Shot("next-turn", {8, 6});
  EXPECT_THAT(game.log(), HasSubstr("world\\core(1): error: Battle: turn event of side 2, turn 1: btS00099.dat, "
                                    "opcode 5: "));
  EXPECT_EQ(velmo::battle::port::find_battle()->variables->get(velmo::basic_string_t("before")), 1);
}

}  // namespace
