/*
 * Drives the battle's command views with scripted keys, pad and mouse, and checks what they show
 * and hand back. The fixture pushes one view as a task onto a bare phase, and the view reports its
 * end through the callback it was given. Tests compare that callback's value with the phase's task
 * list and with battle state such as miasma, units and grid lines. A derived fixture adds a roster
 * and a miasma balance for calling and dismissing units. Two tests change shared tables and
 * restore them through a local guard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/settings/options.h"
#include "battle/command/views/view_menu.h"
#include "battle/command/views/views.h"
#include "battle/grid/cursor_store.h"
#include "battle/hud/grid_lines.h"
#include "battle/hud/unit_panel.h"
#include "battle/phase/phase.h"
#include "battle/support/battle_scene.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "battle/unit/logical.h"
#include "battle/unit/unit.h"
#include "device/support/pictures.h"
#include "gamedata/rules/conditions.h"
#include "gamedata/text/text_table.h"
#include "menu/balloon/balloon.h"
#include "menu/menu2/widget/widgets.h"
#include "platform/host/pads.h"
#include "world/renderer/camera.h"
#include "world/shape/text_drawer.h"

namespace {

using namespace velmo::battle::phase;
using namespace velmo::battle::phase::manual;
using namespace velmo::battle::unit;
using velmo::grid::grid_i;

constexpr int32_t firefly = 1030;
// Only the bun gives the unit a usable skill here; the oil is the item that must not be chosen.
constexpr int32_t honey_bun = 0x03000001, lamp_oil = 0x06000001;

/// A phase that only runs its tasks, as the command phase runs its views.
class still_phase_t : public tasked_phase_t {
 public:
  // pre_shared::make() supplies `self` ahead of the caller's arguments, so callers pass the battle
  // alone.
  still_phase_t(std::weak_ptr<still_phase_t> self, velmo::battle::system_t& system)
      : tasked_phase_t(std::move(self), system, 0) {}
  void next() override {}
};

/// Mira of the party beside a gloom sprite in the garden, with the widgets stepped and drawn over the battle as the
/// game's frames do.
class CommandViews : public BattleScene {
 protected:
  CommandViews() {
    // The menus' frames and balloons, as the sample draws them.
    for (const char* name : {"frame0", "frame1", "frame2", "frame3", "frame4", "frame5", "frame6", "balloon"}) {
      std::ifstream in(std::filesystem::path(SAMPLE_GAME) / "bmp" / (std::string(name) + ".png"), std::ios::binary);
      folder.write(std::string("bmp\\") + name + ".png", std::string(std::istreambuf_iterator<char>(in), {}));
    }
    Create();
    LookAt(velmo::grid::to_world({7, 6}, 0), 0.9f, 40);
    mira = Place(side::player, 10, {6, 6});
    sprite = Place(side::enemy, 1000, {9, 6});
    Run();
    phase = velmo::pre_shared::make<still_phase_t>(*battle);
    set_phase(*battle, phase);
    player.frame = [](double step) {
      // In the game's order: the menus read the frame's input before the processes run.
      menu2::GetWidgets().Advance(step);
      CBalloon::ClearDrawnMarks();
      UpdateProcesses(step, TopProcessName());
      // The battle is drawn before the widgets and the balloons last, so that each layer lies over
      // the one before.
      DrawTopProcess();
      menu2::GetWidgets().DrawAll();
      menu2::GetWidgets().NextDrawFrame();
      CBalloon::DrawAll();
    };
    player.move({-40, -40});  // Off the window, so that neither the menus nor the map cursor follow it.
    Frame();
  }

  // Views go first, then the phase, then the fixture's own unit references. The extra Frame() runs
  // with no view left before the battle itself is dropped. Members are destroyed after this body,
  // so the fonts are still there throughout.
  ~CommandViews() override {
    phase->clear_tasks(0);
    set_phase(*battle, nullptr);
    phase.reset();
    mira.reset();
    sprite.reset();
    Frame();
    menu2::GetWidgets().CancelBalloon();
    battle.reset();
    ReleaseAllProcesses();  // Before the fonts go.
  }

  // Passes the phase as the task's first argument and runs a frame, so the view has started when
  // this returns. A view with nothing to ask may have finished by then: dismissing Mira has
  // already called its callback, and the returned task is no longer waiting for input.
  template <class Task, class... Arguments>
  std::shared_ptr<Task> Push(Arguments&&... arguments) {
    auto task = velmo::pre_shared::make<Task>(*phase, std::forward<Arguments>(arguments)...);
    phase->push_task(task, 0);
    Frame();
    return task;
  }

  // The extra frame lets the view act on the key, so callers can check the task list at once.
  void Tap(const char* key) {
    player.tap(key);
    Frame();
  }

  // Keeps the nodes that are text drawers, in visiting order, and skips the rest. Colour markup
  // stays in the strings, which is why the expected names carry it.
  static std::vector<std::string> Texts(const unit_panel_t& panel) {
    std::vector<std::string> texts;
    panel.drawing().children().for_each([&](const std::shared_ptr<velmo::drawer::node_t>& node) {
      if (const auto* text = dynamic_cast<const velmo::shape::text_drawer_t*>(node.get())) {
        texts.emplace_back(text->value());
      }
    });
    return texts;
  }

  // Compares whole strings, so "13" is not found in "113".
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::ranges::find(texts, text) != texts.end();
  }

  // Gives the first match, or null when no unit of that race is in the battle.
  std::shared_ptr<unit_t> UnitOf(int32_t race) {
    return battle->units->find_if([&](const std::shared_ptr<unit_t>& unit) { return unit->unit_id == race; });
  }

  // Declared first, so it is destroyed after the phase and the units below.
  FontEngine fonts;
  std::shared_ptr<still_phase_t> phase;
  std::shared_ptr<unit_t> mira, sprite;
};

TEST_F(CommandViews, TheStatusViewFollowsTheCursorAndOpensTheDetail) {
  bool closed = false;
  const auto status = Push<cmd_status_t>([&] { closed = true; });
  const auto store = battle->cursor_store_ref.lock();
  ASSERT_NE(store, nullptr);
  const struct {
    grid_i cell;
    std::shared_ptr<unit_t> unit;
    const char* name;
  } cases[] = {{{6, 6}, mira, "[80ff80]Mira[]"}, {{9, 6}, sprite, "[80ff80]Gloom Sprite[]"}, {{3, 3}, nullptr, ""}};
  for (const auto& c : cases) {
    store->set(c.cell);
    Frame();
    // The last case is an empty cell, where the view must show no unit; the panel is read only
    // when there is one.
    EXPECT_EQ(status->shown_unit(), c.unit) << c.name;
    if (c.unit) {
      EXPECT_TRUE(Has(Texts(*status->panel()), c.name));
    }
  }
  // The loop left the cursor on an empty cell, so it returns to Mira before her panel is read
  // again.
  store->set({6, 6});
  mira->hp = 13;
  phase->refresh(false);
  EXPECT_TRUE(Has(Texts(*status->panel()), "13")) << "a changed unit shows its new values";
  SaveShot(Frame(), "command-status");

  Tap("Return");
  // The detail is pushed on top of the status view, so back() is the detail and the first Escape
  // reaches it alone.
  ASSERT_EQ(phase->tasks().size(), 2u);
  EXPECT_STREQ(phase->tasks().back()->name(), "status detail");
  Tap("Escape");
  EXPECT_EQ(phase->tasks().size(), 1u) << "the detail closes, the status view stays";
  EXPECT_FALSE(closed);
  Tap("Escape");
  EXPECT_TRUE(closed);
  EXPECT_TRUE(phase->tasks().empty());
}

TEST_F(CommandViews, TheStatusViewClosesOnTheMapsCancelOfEveryDevice) {
  // Uses the camera of the last drawn frame, so the click lands on the map at an empty cell.
  const math::Vector3 centre = velmo::renderer::frame_capture.project(velmo::grid::cell_at({3, 3})->centre);
  const math::Point on_map{static_cast<int32_t>(centre.x), static_cast<int32_t>(centre.y)};
  const struct {
    const char* how;
    std::function<void(ScriptedInput&)> cancel;
    bool closes;
  } cases[] = {
      {"Backspace", [](auto& input) { input.tap("BackSpace"); }, true},
      {"the pad's second button", [](auto& input) { input.tap_pad(gamepad_button::b); }, true},
      {"a right click", [&](auto& input) { input.click(on_map, mouse_button::right); }, true},
      {"a right click with the left button held",
       [&](auto& input) {
         input.button(mouse_button::left, true);
         input.click(on_map, mouse_button::right);
         input.button(mouse_button::left, false);
       },
       false},
  };
  for (const auto& c : cases) {
    bool closed = false;
    Push<cmd_status_t>([&] { closed = true; });
    c.cancel(player);
    Frame();
    EXPECT_EQ(closed, c.closes) << c.how;
    // The last case leaves its view open. It must go before this pass ends, because its callback
    // refers to the local `closed`. The click also brought the pointer onto the map, so it is
    // moved off again.
    phase->clear_tasks(0);
    player.move({-40, -40});
    Frame();
  }
}

TEST_F(CommandViews, TheDetailNamesItsUnitWhileShownWithItsAffinities) {
  // Of the sample's figures only Mira's and Tobin's are drawn: a rival of Tobin's kind, of the dew, which her flame
  // overcomes.
  auto& tobin_race = const_cast<velmo::bt_race_t&>(*velmo::find_race_info(20, velmo::pc_level_key));
  // Keeps the old element while setting the new one, and writes it back on every way out,
  // including a failed ASSERT. The race record is shared, so later tests would otherwise see the
  // change.
  const struct restore_t {
    velmo::bt_race_t& race;
    int32_t element;
    ~restore_t() { race.element = element; }
  } restore{tobin_race, std::exchange(tobin_race.element, 5)};
  const auto rival = Place(side::enemy, 20, {8, 7});
  const platform::Image before = Frame(2);
  const math::Rect screen{0, 0, before.width(), before.height()};
  // Shows that the digit comes from the detail: it is absent before, present while the view is
  // open, and absent afterwards.
  EXPECT_FALSE(RegionHas(before, screen, hud_pictures::gain_digit, 8));

  int closed = 0;
  const auto detail = Push<cmd_status_detail_t>(mira, [&] { ++closed; });
  ASSERT_NE(battle->detail_unit_holder(), nullptr);
  EXPECT_EQ(battle->detail_unit_holder()->unit.lock(), mira);
  ASSERT_NE(detail->panel(), nullptr);
  EXPECT_TRUE(Has(Texts(*detail->panel()), "[80ff80]Mira[]"));
  const platform::Image shown = Frame(2);
  SaveShot(shown, "command-detail");
  EXPECT_TRUE(RegionHas(shown, screen, hud_pictures::gain_digit, 8)) << "her flame does half again to the dew";

  // Held weakly on purpose: a strong reference would keep the old panel alive and the expired()
  // check below could not pass.
  const std::weak_ptr<unit_detail_panel_t> first = detail->panel();
  mira->hp = 13;
  phase->refresh(false);
  Frame();
  EXPECT_TRUE(Has(Texts(*detail->panel()), "13")) << "a changed unit shows its new values";
  EXPECT_TRUE(first.expired()) << "in one panel, not drawn over the one before";

  Tap("Escape");
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(phase->tasks().empty());
  const platform::Image after = Frame(2);
  EXPECT_EQ(battle->detail_unit_holder(), nullptr) << "let go once the view is gone";
  EXPECT_FALSE(RegionHas(after, screen, hud_pictures::gain_digit, 8));
}

TEST_F(CommandViews, ATextOfTheDocumentWithADirectiveTooManyIsShownAsItStands) {
  auto& cost = const_cast<velmo::basic_string_t&>(velmo::get_bt_text_entry(views::label::skill_cost));
  ASSERT_FALSE(cost.empty());
  // Puts the shared text back when the test ends, however it ends.
  const struct restore_t {
    velmo::basic_string_t& text;
    velmo::basic_string_t kept;
    ~restore_t() { text = kept; }
  } restore{cost, std::exchange(cost, velmo::basic_string_t("%d/%d"))};
  int closed = 0;
  // Push() also runs a frame, so this covers both building the view and its first step with the
  // altered text.
  EXPECT_NO_THROW(Push<cmd_status_detail_t>(mira, [&] { ++closed; }));
  Tap("Escape");
  EXPECT_EQ(closed, 1);
}

TEST_F(CommandViews, TheRecoveryPreviewCountsTheHotspotsThatTheSideHolds) {
  using velmo::battle::territory::hotspot_t;
  // A block of four held by the player's side, a cell held by the other side, and one held by nobody.
  for (const auto& [cell, size, group] : {std::tuple{grid_i{2, 2}, 2, 1}, {grid_i{5, 2}, 1, 2}, {grid_i{7, 2}, 1, 0}}) {
    battle->territories->add(velmo::pre_shared::make<hotspot_t>(*battle, cell, size, group, 1));
  }
  // `held` is the number of hotspots of the side and whether the cell lies on one of them. The
  // block at (2, 2) of size 2 reaches (3, 3) and counts once, not four times, so the player gets
  // {1, true} there. At (5, 2) the player gets {1, false}, since the other side holds that cell.
  const struct {
    int32_t side;
    grid_i cell;
    std::pair<int32_t, bool> held;
  } cases[] = {{side::player, {3, 3}, {1, true}},
               {side::player, {5, 2}, {1, false}},
               {side::enemy, {5, 2}, {1, true}},
               {side::enemy, {7, 2}, {1, false}}};
  for (const auto& c : cases) EXPECT_EQ(held_hotspots(*battle, c.side, c.cell), c.held) << c.side << " " << c.cell.x;
}

class Summoning : public CommandViews {
 protected:
  // Marks Mira as placed, so her roster entry cannot be called, and starts with 10 miasma.
  Summoning() {
    battle->placed_party.insert(mira->unit_id);
    battle->roster = {{mira->unit_id, 1, -1}, {firefly, 1, -1}};
    battle->set_miasma_range(10, 99);
  }

  /// Opens the chooser and confirms `confirms` times; what joined, if anything.
  std::optional<std::shared_ptr<unit_t>> Call(int confirms) {
    // Empty means that the callback has not run, a null pointer that the chooser was cancelled,
    // and a unit that it joined.
    std::optional<std::shared_ptr<unit_t>> joined;
    Push<workers_selector_t>([&](std::shared_ptr<unit_t> unit) { joined = std::move(unit); });
    for (int n = 0; n < confirms; ++n) Tap("Return");
    return joined;
  }
};

TEST_F(Summoning, ACalledUnitJoinsBesideAFriendAndPaysItsMiasma) {
  const uint32_t generation = battle->territories->generation;
  std::optional<std::shared_ptr<unit_t>> joined;
  Push<workers_selector_t>([&](std::shared_ptr<unit_t> unit) { joined = std::move(unit); });
  SaveShot(Frame(), "command-summon-roster");
  // Mira is on the field already, so the cursor starts on the firefly; the second confirmation takes the first cell.
  Tap("Return");
  Tap("Return");
  ASSERT_TRUE(joined.has_value());
  ASSERT_NE(*joined, nullptr);
  const unit_t& newcomer = **joined;
  EXPECT_EQ(newcomer.unit_id, firefly);
  EXPECT_EQ(newcomer.side, side::player);
  const grid_i at = newcomer.get_cell();
  // A distance of 1 allows only the four cells that share an edge with Mira's: (7, 6) gives 1 + 0,
  // while the diagonal (7, 7) gives 2.
  EXPECT_EQ(std::abs(at.x - 6) + std::abs(at.y - 6), 1) << "beside Mira";
  const int32_t cost = velmo::unit_miasma_reward(*newcomer.race_record, 1).miasma;
  // A cost of zero would let the balance check below pass without anything being paid.
  EXPECT_GE(cost, 1);
  EXPECT_FLOAT_EQ(battle->get_miasma().first, 10.0f - static_cast<float>(cost));
  EXPECT_EQ(UnitOf(firefly), *joined);
  EXPECT_EQ(battle->territories->generation, generation + 1) << "the spots that follow units see the newcomer";
  EXPECT_TRUE(phase->tasks().empty());
}

TEST_F(Summoning, NothingJoinsThatCannotBePaidOrIsThereAlready) {
  battle->set_miasma_range(1, 99);
  // Mira is placed already and 1 miasma does not pay for the firefly, so both confirmations are
  // refused and the roster stays open until Escape.
  const auto refused = Call(2);
  EXPECT_FALSE(refused.has_value()) << "every entry is greyed";
  Tap("Escape");
  EXPECT_TRUE(phase->tasks().empty());
  EXPECT_EQ(UnitOf(firefly), nullptr);
  EXPECT_FLOAT_EQ(battle->get_miasma().first, 1.0f);
}

TEST_F(Summoning, CancellingTheCellGoesBackToTheRoster) {
  std::optional<std::shared_ptr<unit_t>> joined;
  Push<workers_selector_t>([&](std::shared_ptr<unit_t> unit) { joined = std::move(unit); });
  // The first confirmation only picks the entry and moves on to the cells. Miasma is not paid
  // until a cell is confirmed, so the balance is still 10 at the end.
  Tap("Return");
  SaveShot(Frame(), "command-summon-cells");
  ASSERT_NE(battle->grid_lines, nullptr);
  EXPECT_TRUE(battle->grid_lines->drawing()) << "lines around the offered cells";
  Tap("Escape");
  EXPECT_FALSE(joined.has_value()) << "back to the roster";
  Frame();
  EXPECT_EQ(battle->grid_lines, nullptr) << "and none once the roster is back";
  Tap("Escape");
  // The second Escape ends the chooser itself, which reports a null unit.
  ASSERT_TRUE(joined.has_value());
  EXPECT_EQ(*joined, nullptr);
  EXPECT_FLOAT_EQ(battle->get_miasma().first, 10.0f);
}

TEST_F(Summoning, ADismissedUnitLeavesAndItsRewardComesBack) {
  const auto joined = Call(2);
  ASSERT_TRUE(joined && *joined);
  const std::weak_ptr<unit_t> newcomer = *joined;
  const float after_call = battle->get_miasma().first;

  std::optional<bool> mira_left;
  Push<cmd_dismiss_t>(mira, [&](bool left) { mira_left = left; });
  // The answer comes without a key being pressed, since no question is asked for her.
  EXPECT_EQ(mira_left, false) << "a party character is never sent back";

  std::optional<bool> left;
  Push<cmd_dismiss_t>(newcomer.lock(), [&](bool gone) { left = gone; });
  SaveShot(Frame(), "command-dismiss");
  Tap("Return");
  EXPECT_EQ(left, false) << "the cursor starts on No";
  EXPECT_EQ(newcomer.lock()->out, out_state::in_battle);

  // Clears the earlier false, so the next check can only pass on a new answer.
  left.reset();
  Push<cmd_dismiss_t>(newcomer.lock(), [&](bool gone) { left = gone; });
  Tap("Up");
  Tap("Return");
  EXPECT_EQ(left, true);
  EXPECT_EQ(newcomer.lock()->out, out_state::withdrawn);
  // The unit is marked withdrawn at once but leaves the battle's list only in later frames.
  Frame(120);
  EXPECT_EQ(UnitOf(firefly), nullptr) << "gone from the battle";
  // Proves that the call was paid for, so the final 10 is a real refund and not an untouched
  // balance.
  EXPECT_LT(after_call, 10.0f);
  EXPECT_FLOAT_EQ(battle->get_miasma().first, 10.0f) << "one of many brings back what it cost";
}

TEST_F(CommandViews, TheItemChooserHandsBackTheChosenItem) {
  mira->items.add_items({lamp_oil, honey_bun});
  // The items were changed directly, so the values derived from them have to be worked out again.
  mira->invalidate_logical();
  // With one usable item, Up still ends on the bun. Escape hands back 0, which stands for no item.
  const struct {
    std::vector<const char*> keys;
    int32_t item;
  } cases[] = {{{"Return"}, honey_bun}, {{"Up", "Return"}, honey_bun}, {{"Escape"}, 0}};
  for (const auto& c : cases) {
    std::optional<int32_t> chosen;
    Push<cmd_item_chooser_t>(mira, [&](int32_t item) { chosen = item; });
    // True for the first case only, so the picture is taken once.
    if (c.keys.size() == 1 && c.item != 0) {
      SaveShot(Frame(), "command-items");
    }
    for (const char* key : c.keys) Tap(key);
    ASSERT_TRUE(chosen.has_value()) << c.keys.front();
    EXPECT_EQ(*chosen, c.item) << "lamp oil is not for using";
    EXPECT_TRUE(phase->tasks().empty());
  }
}

TEST_F(CommandViews, AnItemThatTheUnitCannotUseNowCannotBeChosen) {
  mira->items.add_items({honey_bun});
  // Establishes that the bun is usable beforehand, so the later refusal is due to the condition.
  ASSERT_TRUE(usable_item_skill(*mira, honey_bun));
  EXPECT_FALSE(usable_item_skill(*mira, lamp_oil)) << "no skill of its own";
  constexpr int32_t drowsy = 0x11000001;  // Takes away the use of every skill.
  mira->passives.add_condition(*velmo::find_condition(drowsy), 1, 0, 0);
  mira->invalidate_logical();
  EXPECT_FALSE(usable_item_skill(*mira, honey_bun));
  std::optional<int32_t> chosen;
  Push<cmd_item_chooser_t>(mira, [&](int32_t item) { chosen = item; });
  // A greyed entry ignores the confirmation without calling back; the chooser stays open until
  // Escape reports 0.
  Tap("Return");
  EXPECT_FALSE(chosen.has_value()) << "the bun is greyed";
  Tap("Escape");
  EXPECT_EQ(chosen, 0);
}

}  // namespace
