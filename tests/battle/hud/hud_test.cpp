/*
 * Plays a small battle on a 640 by 360 screen and checks what is drawn over the units and in the
 * money corner. The fixture writes two condition records, places the units, starts the battle and
 * aims the camera; a test then acts on a unit or its cockpit and steps frames. Some checks look
 * for a known colour in a region around the unit's projected point, others walk the cockpit's
 * drawing nodes for texts and alphas. Handles returned by the calls under test decide how long a
 * percentage or a hiding lasts, so their lifetimes matter here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/hud/cockpit.h"
#include "battle/hud/money_display.h"
#include "battle/rules/reactions.h"
#include "battle/staging/motion/container.h"
#include "battle/staging/recipes.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/puppet.h"
#include "device/support/pictures.h"
#include "gamedata/rules/conditions.h"
#include "world/shape/text_drawer.h"

namespace {

using namespace velmo::battle;
using namespace velmo::battle::unit;

constexpr int32_t mira = 10, tobin = 20, firefly = 1030;

/// Two units of each side on the garden, the camera above them, and the money display.
class Hud : public BattleScene {
 protected:
  Hud() : BattleScene({640, 360}) {
    velmo::condition_record_t shown{};
    shown.flags = 0x20;
    shown.id = 0x11000001;
    // Copied from the first record, so the two share their flags and differ only in their id.
    velmo::condition_record_t soaked = shown;
    soaked.id = 0x11000003;
    WriteRecords(folder, "btCondition", {shown, soaked});
    Create();
    mira_unit = Place(1, mira, {5, 4});
    tobin_unit = Place(1, tobin, {7, 4});
    enemy = Place(2, tobin, {6, 6});
    velmo::get_user_data()->set_money(1234);
    battle->set_miasma_range(56.5f, 999);
    Run();
    battle->show_money_display();
    LookAt(velmo::grid::to_world({6, 5}, 0), 0.9f, 34);
  }

  /// Where the cockpit's point lies on the screen.
  math::Point Anchor(const unit_t& unit) {
    // The projected point has fractions and the casts drop them, so 120.9 becomes pixel 120; the
    // regions built around it are wide enough not to care.
    const math::Vector3 pixel = velmo::renderer::frame_capture.project(unit.puppet->position());
    return {static_cast<int32_t>(pixel.x), static_cast<int32_t>(pixel.y)};
  }

  std::shared_ptr<unit_t> mira_unit, tobin_unit, enemy;
};

TEST_F(Hud, CockpitsShowTheSideConditionsAngerAndSpeech) {
  // Given in descending order on purpose: the icon expected first belongs to the smaller id, so a
  // cockpit that kept the caller's order would fail.
  mira_unit->cockpit->refresh({0x11000003, 0x11000001});
  enemy->cockpit->refresh({0x11000106});
  tobin_unit->push_message(0xffffffff, "Tobin", "Over here!");
  const platform::Image picture = Frame(3);
  SaveShot(picture, "battle_cockpits");

  // Each side has its marker to the right of its unit's point.
  const math::Point mira_at = Anchor(*mira_unit), enemy_at = Anchor(*enemy);
  EXPECT_TRUE(
      RegionHas(picture, math::Rect::at({mira_at.x, mira_at.y - 20}, {60, 40}), hud_pictures::player_marker, 8));
  EXPECT_TRUE(
      RegionHas(picture, math::Rect::at({enemy_at.x, enemy_at.y - 20}, {60, 40}), hud_pictures::enemy_marker, 8));
  // Above Mira the plate with the first icon in ascending order, Drowsy's.
  const math::Rect above_mira = math::Rect::at({mira_at.x - 40, mira_at.y - 140}, {80, 140});
  EXPECT_TRUE(RegionHas(picture, above_mira, hud_pictures::icon_colour(601), 8));
  EXPECT_FALSE(RegionHas(picture, above_mira, hud_pictures::icon_colour(603), 8));
  // The enemy's highest anger shows its mark, not an icon.
  const math::Rect above_enemy = math::Rect::at({enemy_at.x - 60, enemy_at.y - 140}, {120, 140});
  EXPECT_TRUE(RegionHas(picture, above_enemy, 0xFFFF8000, 8) || RegionHas(picture, above_enemy, 0xFFFFC000, 8));
  EXPECT_FALSE(RegionHas(picture, above_enemy, hud_pictures::icon_colour(617), 8));

  // At 60 frames a second 46 frames are 0.767 s, just past the 0.75 s that an icon stays; 45 would
  // land on the boundary itself.
  const platform::Image later = Frame(46);
  EXPECT_TRUE(RegionHas(later, above_mira, hud_pictures::icon_colour(603), 8)) << "after 0.75 s, Soaked";
  SaveShot(later, "battle_cockpits_cycled");
}

TEST_F(Hud, APercentageShowsWhileItIsHeldAndALossHasItsOwnPictures) {
  const math::Point at = Anchor(*mira_unit);
  const math::Rect over_mira = math::Rect::at({at.x - 60, at.y - 120}, {120, 140});
  const auto shows = [&](const platform::Image& picture, std::initializer_list<uint32_t> colours) {
    return std::ranges::all_of(colours, [&](uint32_t colour) { return RegionHas(picture, over_mira, colour, 8); });
  };
  using namespace hud_pictures;
  // The returned handle keeps the percentage up, so it has to stay in a variable while the frames
  // run.
  auto gain = mira_unit->show_affinity(0.42f);
  const platform::Image held = Frame(2);
  SaveShot(held, "battle_cockpit_percentage");
  EXPECT_TRUE(shows(held, {gain_digit, gain_before, gain_after}));
  auto loss = mira_unit->show_affinity(-0.3f);
  const platform::Image newest = Frame(2);
  EXPECT_TRUE(shows(newest, {loss_digit, loss_before, loss_after})) << "the newest is shown";
  EXPECT_FALSE(RegionHas(newest, over_mira, gain_digit, 8));
  // Both handles go before the next frame: the check looks for the gain's digit, which a gain
  // still held could show again.
  loss.reset();
  gain.reset();
  EXPECT_FALSE(RegionHas(Frame(2), over_mira, gain_digit, 8)) << "released by its holders";
}

TEST_F(Hud, APercentageBeyondEveryIntegerShowsTheNearestEnd) {
  // As a float 0.42 lies slightly below 0.42, so cutting off the exact product with 100 would give
  // 41, not 42. The huge fractions leave the range of int32_t, where a plain cast is undefined,
  // and so must end at the limits; NaN has no nearest end and counts as 0.
  const struct {
    float fraction;
    int32_t value;
  } cases[] = {{0.42f, 42}, {-0.3f, -30}, {1e30f, INT32_MAX}, {-1e30f, INT32_MIN}, {NAN, 0}};
  for (const auto& c : cases) {
    const auto shown = mira_unit->cockpit->show_affinity(c.fraction);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->value, c.value) << c.fraction;
    // The handle lives until the end of the pass, so this frame is drawn with the extreme value
    // still on show.
    Frame(1);
  }
}

TEST_F(Hud, TheMoneyDisplayShowsBothCountersInTheTopRightCorner) {
  const platform::Image picture = Frame(2);
  SaveShot(picture, "battle_money");
  const math::Rect corner = math::Rect::at({picture.width() - 150, 0}, {150, 100});
  EXPECT_TRUE(RegionHas(picture, corner, hud_pictures::panel, 4));
  EXPECT_TRUE(RegionHas(picture, corner, hud_pictures::digit, 4));
  // The other 490 columns of the same strip must be free of the panel, which shows that it keeps
  // to its corner.
  EXPECT_FALSE(RegionHas(picture, math::Rect::at({0, 0}, {picture.width() - 150, 100}), hud_pictures::panel, 4));
  // Kept in a named variable, since the hiding has to outlast the Frame() call in the next
  // statement.
  const auto hidden = battle->hide_cockpits(false);
  EXPECT_FALSE(RegionHas(Frame(), corner, hud_pictures::panel, 4)) << "it hides with the cockpits";
}

TEST_F(Hud, MessagesTakeTurnsAndTheLastFades) {
  Frame(1);
  for (const char* text : {"one", "two", "three"}) mira_unit->push_message(0xffffffff, "", text);
  // The messages that are shown, with their alphas.
  const auto messages = [&] {
    std::vector<double> alphas;
    // Among the cockpit's children the messages are those of order 6; the order tells them from
    // its other parts.
    mira_unit->cockpit->velmo::drawer::node_t::children().for_each([&](const auto& child) {
      if (child->order() == 6) alphas.push_back(child->placement.alpha);
    });
    return alphas;
  };
  Frame(1);
  EXPECT_EQ(messages(), std::vector<double>{1.0});
  Frame(46);  // Shown for more than 0.75 s, each gives way to the next.
  EXPECT_EQ(messages().size(), 1u);
  Frame(46);
  EXPECT_EQ(messages(), std::vector<double>{1.0}) << "the third";
  // The third message is now at least 100 frames old, 1.67 s: past 1.25 s, where its fading
  // begins, and short of its two seconds. The 25 frames that follow take it beyond 2.08 s.
  Frame(100);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_LT(messages().front(), 1.0) << "it fades in its last 0.75 s";
  Frame(25);
  EXPECT_TRUE(messages().empty()) << "after two seconds";
}

// A passive that an action shows puts its name on its unit's cockpit; a condition, named though it is, shows nothing.
TEST_F(Hud, AReactionShowsAPassivesNameAndNoConditions) {
  Frame(1);
  {
    // The bundle dies with this block, before the next frame, so nothing drawn later can depend on
    // this local.
    activeinf::reaction_bundle_t reaction;
    reaction.add(activeinf::lap_t{mira_unit, enemy, 0x02000002});   // Stand Firm.
    reaction.add(activeinf::lap_t{tobin_unit, enemy, 0x11000001});  // Drowsy.
    motion::push_active_reaction(mira_unit->motions()->joined(), reaction);
  }
  Frame(1);
  const auto shown = [](const unit_t& unit) {
    std::vector<std::string> texts;
    unit.cockpit->velmo::drawer::node_t::children().for_each([&](const auto& message) {
      if (message->order() != 6) return;
      message->children().for_each([&](const auto& part) {
        // A message has parts besides its text; the cast picks out the text drawers and passes
        // over the rest.
        if (const auto* text = dynamic_cast<const velmo::shape::text_drawer_t*>(part.get())) {
          texts.emplace_back(text->value().view());
        }
      });
    });
    return texts;
  };
  EXPECT_EQ(shown(*mira_unit), std::vector<std::string>{"Stand Firm"});
  EXPECT_TRUE(shown(*tobin_unit).empty());
  // The enemy is the second unit in both laps, yet a name belongs only to the first.
  EXPECT_TRUE(shown(*enemy).empty());
}

}  // namespace
