/*
 * Checks the unit panels by the texts and colours they draw, and the recovery preview by its
 * numbers. A panel is built from a unit's logical snapshot, not from the live unit, so a test that
 * changes the unit invalidates the snapshot and takes a new one before it builds the next panel.
 * The preview reads a snapshot too, together with the battle around it, the difficulty and the
 * passives of neighbours. Texts() collects what a panel draws, and Has() and ColourOf() search
 * that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "battle/hud/unit_panel.h"
#include "battle/support/battle_scene.h"
#include "battle/unit/logical.h"
#include "device/support/font_engine.h"
#include "gamedata/passive/kinds.h"
#include "gamedata/support/tables.h"
#include "gamedata/tables/difficulties.h"
#include "gamedata/text/text_table.h"
#include "world/shape/text_drawer.h"

namespace {

using namespace velmo::battle::unit;
using velmo::grid::grid_i;

class StatusPanel : public BattleScene {
 protected:
  StatusPanel() {
    Create();
    LookAt(velmo::grid::to_world({7, 5}, 0), 0.9f, 90);
    mira = Place(side::player, 10, {6, 6});
    moth = Place(side::enemy, 1010, {8, 6});
    Run();
    Frame();
  }

  // The hook is global and would answer for later tests if it stayed set. The units go before
  // their battle, and the remaining processes last.
  ~StatusPanel() override {
    HeldHotspotsHook = nullptr;
    mira.reset();
    moth.reset();
    battle.reset();
    ReleaseAllProcesses();  // Before the fonts go.
  }

  struct text_t {
    std::string text;
    uint32_t colour;
  };

  // Looks only at the direct children of the panel's drawing and copies each text, so the list
  // stays usable after the panel is gone.
  static std::vector<text_t> Texts(const unit_panel_t& panel) {
    std::vector<text_t> texts;
    panel.drawing().children().for_each([&](const std::shared_ptr<velmo::drawer::node_t>& node) {
      if (const auto* text = dynamic_cast<const velmo::shape::text_drawer_t*>(node.get())) {
        texts.push_back({std::string(text->value()), text->color()});
      }
    });
    return texts;
  }

  // Compares the whole text with its markup, so a coloured name has to be given with its tags.
  static bool Has(const std::vector<text_t>& texts, const std::string& text) {
    return std::ranges::any_of(texts, [&](const text_t& t) { return t.text == text; });
  }

  // Gives 0 for a text that is not drawn; no test expects that colour, so a missing text fails the
  // comparison. Of equal texts the first one counts.
  static uint32_t ColourOf(const std::vector<text_t>& texts, const std::string& text) {
    const auto found = std::ranges::find_if(texts, [&](const text_t& t) { return t.text == text; });
    return found == texts.end() ? 0 : found->colour;
  }

  FontEngine fonts;
  std::shared_ptr<unit_t> mira, moth;
};

TEST_F(StatusPanel, ShowsTheSnapshotWithItsGaugesAndRanges) {
  // The friendly frame: a dark blue ground within lighter edges and corners.
  for (int role = 0; role < 4; ++role) {
    WritePicture("bmp\\frame" + std::to_string(role) + "_friend.png",
                 platform::Image({32, 32}, role == 0 ? 0xC0202050 : 0xFF6070C0));
  }
  const auto panel = velmo::pre_shared::make<unit_detail_panel_t>(*battle, *mira->logical());
  SaveShot(Frame(), "status-detail");
  const auto texts = Texts(*panel);
  EXPECT_TRUE(Has(texts, "[80ff80]Mira[]"));
  EXPECT_TRUE(Has(texts, "Lv 1"));
  EXPECT_TRUE(Has(texts, "40")) << "full first vital";
  EXPECT_EQ(ColourOf(texts, "40"), 0xffffffffu);
  EXPECT_TRUE(Has(texts, "Jump 2")) << "half the jump of 4";
  EXPECT_TRUE(Has(texts, "{32} 4")) << "sandals, and how far";
  EXPECT_TRUE(Has(texts, "Steady Flame"));
  EXPECT_TRUE(Has(texts, "{40}")) << "its icon: as much of its long description as fits in a square";
  // No word of the long description may be drawn beyond its icon.
  EXPECT_FALSE(std::ranges::any_of(texts, [](const text_t& t) { return t.text.find("calm") != std::string::npos; }));
  EXPECT_GT(panel->size().width, 113);

  const auto flyer = velmo::pre_shared::make<unit_panel_t>(*battle, *moth->logical());
  EXPECT_TRUE(Has(Texts(*flyer), "Flies"));
}

TEST_F(StatusPanel, AnAbilitysIconIsAsMuchOfItsDescriptionAsFitsInASquare) {
  const auto texts_with = [&](std::string_view short_text, std::string_view long_text) {
    // The format turns each doubled brace into a single one, while the braces within the two
    // arguments are inserted untouched, so {41} reaches the document as it stands.
    WriteDocument(folder, "btText",
                  fmt::format(R"({{"1": {{"0x02000001": ["Steady Flame", "{}", "{}"]}}}})", short_text, long_text));
    // Drops the table loaded so far; otherwise the next panel could still show the descriptions of
    // the previous call.
    velmo::unload_text_table();
    return Texts(*velmo::pre_shared::make<unit_panel_t>(*battle, *mira->logical()));
  };
  EXPECT_TRUE(Has(texts_with("Answers", "{41}Holds its ground"), "{41}")) << "the long description";
  EXPECT_TRUE(Has(texts_with("{42}Soft feet", ""), "{42}")) << "else the short one";
  EXPECT_TRUE(Has(texts_with("", "[ff8000]{43}Grows"), "[ff8000]{43}")) << "with its colour";
  // Ten escaped brackets: as many as fit, each as wide as a bracket.
  const auto texts = texts_with("", R"(\\[\\[\\[\\[\\[\\[\\[\\[\\[\\[)");
  const auto brackets = std::ranges::find_if(texts, [](const text_t& t) { return t.text.starts_with("\\["); });
  ASSERT_NE(brackets, texts.end());
  EXPECT_LT(brackets->text.size(), 20u) << brackets->text;
}

TEST_F(StatusPanel, VitalsTurnOrangeAtAQuarterAndRedBelowOne) {
  // Of 40, 10 is exactly a quarter and already orange, while 10.5 is still white although the
  // panel prints it as 10 too. The colour must therefore follow the exact value, not the printed
  // one.
  const struct {
    float hp;
    uint32_t colour;
  } cases[] = {{10.0f, 0xffffc000}, {10.5f, 0xffffffff}, {0.0f, 0xffc00000}};
  for (const auto& c : cases) {
    mira->hp = c.hp;
    mira->mp = 16;
    // The fields were set directly, so the old snapshot has to be discarded for logical() to show
    // them.
    mira->invalidate_logical();
    const auto panel = velmo::pre_shared::make<unit_panel_t>(*battle, *mira->logical());
    const auto texts = Texts(*panel);
    const std::string hp = std::to_string(static_cast<int>(c.hp));
    EXPECT_EQ(ColourOf(texts, hp), c.colour) << c.hp;
    EXPECT_EQ(ColourOf(texts, "16"), c.hp < 1 ? 0xffc00000 : 0xffffffff) << "the second vital follows a fall";
  }
}

TEST_F(StatusPanel, ANewerDetailOfTheSameSnapshotHidesTheOlder) {
  const auto snapshot = mira->logical();
  const auto first = velmo::pre_shared::make<unit_detail_panel_t>(*battle, *snapshot);
  const auto second = velmo::pre_shared::make<unit_detail_panel_t>(*battle, *snapshot);
  // The older panel still exists and is only made transparent; the newest one for the snapshot is
  // seen.
  EXPECT_EQ(first->drawing().placement.alpha, 0.0);
  EXPECT_EQ(second->drawing().placement.alpha, 1.0);
  mira->hp = 20;
  mira->invalidate_logical();
  // The refresh gives back another panel, built on the new snapshot, rather than changing the one
  // it is called on.
  const auto fresh = second->refresh();
  EXPECT_NE(fresh, second);
  EXPECT_TRUE(Has(Texts(*fresh), "20"));
}

TEST_F(StatusPanel, PreviewsTheRecoveryOfTheNextTurn) {
  // The sample's tuning: off its own ground a unit repairs 0.05 of its second vital and 1 more; on it, 0.1 of both.
  const velmo::bt_difficulty_t& difficulty = velmo::current_difficulty_info();
  for (const auto& record : *mira->logical()->passives) mira->passives.remove(record->id);  // Her own repairs.
  mira->invalidate_logical();
  const auto snapshot = mira->logical();
  const double hp_max = snapshot->stats.hp, mp_max = snapshot->stats.mp;
  // Adds the difficulty's share and then drops the fraction: 2.6 with a factor of 0.5 gives 3.9,
  // and so 3.
  const auto with_difficulty = [](double amount, float factor) {
    return static_cast<int32_t>(amount + amount * factor);
  };
  recovery_t off = preview_recovery(*battle, *snapshot);
  EXPECT_EQ(off.hp, 0);
  EXPECT_EQ(off.mp, with_difficulty(0.05 * mp_max + 1, difficulty.mp_repair_modifier));
  // Answers the same for any cell, so Mira is on her own ground without being moved. It stays set
  // until the fixture is torn down.
  HeldHotspotsHook = [](velmo::battle::system_t&, int32_t, grid_i) { return std::pair{2, true}; };
  const recovery_t on = preview_recovery(*battle, *snapshot);
  EXPECT_EQ(on.hp, with_difficulty(0.1 * hp_max, difficulty.hp_repair_modifier));
  EXPECT_EQ(on.mp, with_difficulty(0.1 * mp_max + 1, difficulty.mp_repair_modifier));
}

// Mode 0 repairs only the unit that has the passive; mode 1 is used below for a repair that
// reaches the unit beside it. All three rates are equal, so the result does not depend on which of
// them is read.
velmo::passiveinf::passive_ptr TurnRepair(velmo::stat_t stat, int32_t mode, float rate) {
  auto record = std::make_shared<velmo::passiveinf::turnrepair_t>();
  record->stat = stat;
  record->mode = mode;
  record->rate = {rate, rate, rate};
  return record;
}

TEST_F(StatusPanel, TheUnitsOwnTurnRepairsAndThoseOfNeighboursJoinThePreviewUnlessBarred) {
  const auto tobin = Place(side::player, 20, {7, 6});
  Frame();
  const auto snapshot = mira->logical();
  const auto helper = tobin->logical();
  const velmo::bt_difficulty_t& difficulty = velmo::current_difficulty_info();
  const double hp_max = snapshot->stats.hp;
  // Unlike the helper of the test above, this keeps the fraction, because the shares are added
  // before the one truncation: 10.6 and 4.6 give 15, where cutting each would give 14.
  const auto with_difficulty = [&](double amount) { return amount * difficulty.hp_repair_modifier + amount; };
  using velmo::stat_t;
  // Her own repair of a quarter, and a tenth from the friend beside her; his own repair is his alone. The sample
  // repairs no first vital off a unit's own ground.
  snapshot->passives = std::make_shared<passive_view_t>(passive_view_t{TurnRepair(stat_t::hp, 0, 0.25f)});
  // These replace the passives of the snapshot, not of Tobin himself; invalidating him afterwards
  // would lose them.
  helper->passives = std::make_shared<passive_view_t>(
      passive_view_t{TurnRepair(stat_t::hp, 1, 0.1f), TurnRepair(stat_t::hp, 0, 0.5f)});
  // With 40 points the shares are 10 and 4 before the difficulty; Tobin's own half would add 20 if
  // it were wrongly counted.
  EXPECT_EQ(preview_recovery(*battle, *snapshot).hp,
            static_cast<int32_t>(with_difficulty(hp_max * 0.25f) + with_difficulty(hp_max * 0.1f)));
  auto barred = std::make_shared<velmo::passiveinf::noturnrepair_t>();
  barred->stat = stat_t::hp;
  // Tobin's snapshot still offers its tenth, so a result of 0 shows that the bar stops a
  // neighbour's repair as well as her own.
  snapshot->passives = std::make_shared<passive_view_t>(passive_view_t{TurnRepair(stat_t::hp, 0, 0.25f), barred});
  const recovery_t none = preview_recovery(*battle, *snapshot);
  EXPECT_EQ(none.hp, 0) << "no turn repair of the first vital";
  EXPECT_GT(none.mp, 0) << "the second still recovers";
}

}  // namespace
