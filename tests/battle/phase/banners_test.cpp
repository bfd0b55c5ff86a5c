/*
 * Posts banners to a battle and checks which text each kind shows, when it gives way and where its
 * letters land in the picture. Banners of one kind queue behind each other, while different kinds
 * are shown side by side.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/notice/notice.h"
#include "battle/support/battle_scene.h"
#include "device/support/pictures.h"

namespace {

using namespace velmo::battle;

/// A battle that stands undecided: Mira faces a gloom sprite.
class Notices : public BattleScene {
 protected:
  // Leaves the call of Run() to the test, which can aim the camera first.
  void Start() {
    Create();
    Place(1, 10, {3, 3});
    Place(2, 1000, {5, 3});
  }

  // Dereferences the kind without a check, so it may only be asked for one that exists.
  std::string Shown(int32_t kind) const { return std::string(notice::find_kind(kind)->shown.text.view()); }
};

TEST_F(Notices, ABannerWaitsOnlyForTheOnesOfItsKind) {
  Start();
  Run();
  notice::post(*battle, notice::kind::action, "first", 1.0);
  notice::post(*battle, notice::kind::action, "second", 1.0);
  notice::post(*battle, notice::kind::phase, "other", 1.0);
  // No such kind is expected to exist; the post must pass without disturbing the other banners.
  notice::post(*battle, 7, "nowhere", 1.0);
  EXPECT_EQ(Shown(notice::kind::action), "first");
  EXPECT_EQ(Shown(notice::kind::phase), "other") << "beside it, at its own height";
  Frame(75);
  EXPECT_EQ(Shown(notice::kind::action), "second");
  EXPECT_FALSE(notice::busy(notice::kind::phase));
  Frame(75);
  EXPECT_FALSE(notice::busy(notice::kind::action));
}

TEST_F(Notices, TheStageNoticeShowsTheTitleAndTheAims) {
  Start();
  LookAt(battle->field.environment.camera.at, 0.7f, 30);
  Run();
  battle->stage_title = "The Terraced Garden";
  // Entry 1 is the way to lose. Entry 0 stays unset, so the aim to win comes from the battle's own
  // texts.
  battle->stage_texts[1] = "Mira tires out";
  notice::show_stage_notice(*battle);
  EXPECT_EQ(Shown(notice::kind::title), "The Terraced Garden");
  EXPECT_EQ(Shown(notice::kind::stage_texts), "Win: Defeat all the foes   Lose: Mira tires out")
      << "the first aim as the battle texts give it";
  notice::post(*battle, notice::kind::phase, "Turn 1", 1.5);

  // A third of a second in, all three banners are up at once.
  const platform::Image picture = Frame(20);
  SaveShot(picture, "battle_banners");
  // The title's band lies near the top, the turn's in the middle.
  const int width = picture.size().width, height = picture.size().height;
  EXPECT_TRUE(RegionHas(picture, math::Rect::at({width / 3, height / 6 - 10}, {width / 3, 20}), 0xFFFFFFFF, 8));
  EXPECT_TRUE(RegionHas(picture, math::Rect::at({width / 3, height / 2 - 10}, {width / 3, 20}), 0xFFFFFFFF, 8));
  Frame(150);
  EXPECT_FALSE(notice::busy(notice::kind::title));
  EXPECT_FALSE(notice::busy(notice::kind::stage_texts));
}

TEST_F(Notices, ALongTextIsDrawnSmallerSoThatItStaysOnTheScreen) {
  Start();
  Run();
  notice::post(*battle, notice::kind::phase,
               "Mira, Kohaku and Old Moss hold the lantern of the terraced garden until the last gloom sprite is gone",
               2.0);
  const platform::Image picture = Frame(20);
  SaveShot(picture, "battle_long_banner");
  const int width = picture.size().width, height = picture.size().height;
  const math::Size edge{width / 60, 24};
  // Proves that the banner is drawn at all; without it, edges free of white would mean nothing.
  EXPECT_TRUE(RegionHas(picture, math::Rect::at({width / 3, height / 2 - 12}, {width / 3, 24}), 0xFFFFFFFF, 8));
  for (const int left : {0, width - edge.width}) {
    EXPECT_EQ(CountPixels(picture, math::Rect::at({left, height / 2 - 12}, edge), 0xFFFFFFFF, 8), 0) << left;
  }
}

}  // namespace
