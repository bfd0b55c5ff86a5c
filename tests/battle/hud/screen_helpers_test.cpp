/*
 * Checks the helpers that work over the whole battle screen: dark faders and their panel, quakes,
 * grid lines and pointer comments. Each is asked for through the battle and then followed frame by
 * frame, 60 to the second. The dark panel and the quakes are reached through weak pointers and
 * must end by themselves once nothing needs them, so a test drops its own pointer before it checks
 * that they are gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/settings/options.h"
#include "battle/hud/comment_viewer.h"
#include "battle/hud/faders.h"
#include "battle/hud/grid_lines.h"
#include "battle/hud/quakes.h"
#include "battle/hud/screen_effects.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/unit.h"
#include "device/support/font_engine.h"
#include "menu/balloon/balloon.h"

namespace {

using velmo::battle::auto_fader_t;
using velmo::battle::fader_t;
using velmo::battle::system_t;

class ScreenHelpers : public BattleScene {
 protected:
  ScreenHelpers() {
    Create();
    // One of each side, so that the battle is not over at once.
    Place(velmo::battle::unit::side::player, 10, {6, 6});
    Place(velmo::battle::unit::side::enemy, 1000, {8, 6});
    Run();
    Frame();
  }
  // Members of this class are destroyed after this body but before those of the base, so a battle
  // left to the base would outlive the fonts. The grid setting is global and goes back to 0 for
  // the next test.
  ~ScreenHelpers() override {
    BattleGridLine3 = 0;
    battle.reset();
    ReleaseAllProcesses();
  }

  // Null when there is no panel. The result shares ownership, so holding it keeps the panel alive.
  std::shared_ptr<system_t::dark_t> Dark() { return velmo::battle::screen_effects_of(*battle).dark.lock(); }
  std::shared_ptr<system_t::quakes_t> Quakes() { return velmo::battle::screen_effects_of(*battle).quakes.lock(); }

  FontEngine fonts;
};

TEST_F(ScreenHelpers, FadersMoveAtTheirRateAndTheDarkPanelFollowsTheLargest) {
  auto instant = velmo::pre_shared::make<auto_fader_t>(*battle);
  instant->fade_to(0.25, 0);
  EXPECT_EQ(instant->value(), 0.25) << "a duration of 0 arrives at once";
  battle->add_dark_fader(instant);
  // From 0 to 1 in two seconds is 0.5 a second: 0.25 after 30 frames and 0.375 after 45.
  std::shared_ptr<fader_t> darker = battle->dark(1.0, 2.0);
  Frame(30);
  EXPECT_NEAR(darker->value(), 0.25, 0.02) << "half a second at 0.5 a second";
  Frame(15);
  EXPECT_NEAR(darker->value(), 0.375, 0.02);
  auto panel = Dark();
  ASSERT_NE(panel, nullptr);
  darker->set(darker->value());  // Let go where it is, it has arrived and ends.
  darker->release();
  std::weak_ptr<fader_t> released = darker;
  darker.reset();
  auto half = velmo::pre_shared::make<auto_fader_t>(*battle);
  half->fade_to(0.5, 0);
  battle->add_dark_fader(half);
  Frame(2);
  EXPECT_TRUE(released.expired());
  // The largest fader counts, not the sum: 0.25 and 0.5 give 0.5, not 0.75.
  EXPECT_EQ(panel->effective(), 0.5);
  EXPECT_EQ(argb::alpha(panel->color()), 127u) << "0.5 x 255 truncated";
  half.reset();
  Frame(2);
  // 0.25 x 255 is 63.75, truncated to 63.
  EXPECT_EQ(argb::alpha(panel->color()), 63u) << "the 0.25 fader is left";
  instant.reset();
  std::weak_ptr<system_t::dark_t> ended = panel;
  panel.reset();
  Frame(2);
  EXPECT_TRUE(ended.expired()) << "no fader, no panel";
}

TEST_F(ScreenHelpers, AQuakeFadesOverItsDurationAndShakesUpAndDown) {
  // A quake without strength starts nothing, so there is no object to find.
  battle->quake(0, 1);
  EXPECT_EQ(Quakes(), nullptr);
  battle->quake(1, 1);
  auto quakes = Quakes();
  ASSERT_NE(quakes, nullptr);
  Frame(30);
  EXPECT_NEAR(quakes->strength(), 0.5, 0.02);
  // The offset was drawn within the last 0.05 s, at the strength of then, which fades by 1 a second.
  const float y = std::abs(quakes->offset().y);
  // At strength 0.5 the bounds are about 0.354 and 0.419. The upper one allows for an offset drawn
  // up to 0.05 s earlier, when the quake was stronger, with a little to spare.
  EXPECT_GE(y, std::pow(quakes->strength(), 1.5f) - 1e-4f);
  EXPECT_LE(y, std::pow(quakes->strength() + 0.06f, 1.5f));
  const float first_y = quakes->offset().y;
  Frame(4);
  // Four frames are 0.067 s, longer than one swing; the product is negative only if the two
  // offsets have opposite signs.
  EXPECT_LT(quakes->offset().y * first_y, 0) << "it shakes the other way every 0.05 s";
  EXPECT_LE(std::abs(quakes->offset().x), 0.2f * std::abs(quakes->offset().y) + 0.01f);
  std::weak_ptr<system_t::quakes_t> gone = quakes;
  quakes.reset();
  // With the 34 frames before, 65 have passed, or 1.08 s.
  Frame(31);
  EXPECT_TRUE(gone.expired()) << "it ends after its second";
}

TEST_F(ScreenHelpers, GridLinesFollowTheSettingAndTheRequests) {
  BattleGridLine3 = 1;
  auto first = battle->add_state_grid_line(1);
  auto second = battle->add_state_grid_line(2);
  Frame();
  ASSERT_NE(battle->grid_lines, nullptr);
  EXPECT_TRUE(battle->grid_lines->drawing()) << "the setting's state is asked for";
  // Only the request for state 2 remains, which the setting of 1 does not draw: the object stays,
  // but idle.
  first.reset();
  EXPECT_FALSE(battle->grid_lines->drawing());
  EXPECT_NE(battle->grid_lines, nullptr) << "a request is left";
  second.reset();
  EXPECT_EQ(battle->grid_lines, nullptr);

  BattleGridLine3 = 0;
  // Requested cells are drawn even with the setting at 0.
  auto cells = battle->add_point_grid_line({{1, 1}, {2, 1}});
  Frame();
  EXPECT_TRUE(battle->grid_lines->drawing());
  cells.reset();
  EXPECT_EQ(battle->grid_lines, nullptr);

  BattleGridLine3 = 3;
  // No request is held here and the lines are gone, so this call has to bring them back from the
  // setting alone.
  battle->update_grid_lines();
  Frame();
  EXPECT_TRUE(battle->grid_lines->drawing()) << "all lines, all the time";
}

TEST_F(ScreenHelpers, ACommentShowsAfterTheTooltipDelayAndGoesWithThePointer) {
  BalloonEnable = 1;
  BalloonTime = 500;
  WritePicture("bmp\\balloon.png", platform::Image({64, 64}, 0xFFFFFFFF));
  const auto region = std::make_shared<math::RectF>(math::RectF{100, 100, 300, 200});
  const auto source = battle->comment_viewer->add_source(region, "A lantern post.");
  EXPECT_EQ(battle->comment_viewer->add_source(region, ""), nullptr);
  player.move({static_cast<int32_t>(200 * ScreenScale), static_cast<int32_t>(150 * ScreenScale)});
  // 29 frames are 0.483 s, just short of the delay of 500 ms; three more make 0.533 s.
  Frame(29);
  EXPECT_FALSE(battle->comment_viewer->showing()) << "not before half a second";
  Frame(3);
  EXPECT_TRUE(battle->comment_viewer->showing());
  {
    const auto quiet = battle->comment_viewer->hide();
    Frame();
    EXPECT_FALSE(battle->comment_viewer->showing());
  }
  // 40 frames, 0.667 s, leave room for the whole delay to run again.
  Frame(40);
  EXPECT_TRUE(battle->comment_viewer->showing()) << "back once nobody hides it";
  player.move({5, 5});
  Frame();
  EXPECT_FALSE(battle->comment_viewer->showing());
}

}  // namespace
