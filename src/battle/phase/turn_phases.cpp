/*
 * Runs a battle as a chain of phases: an opening, then upkeep, action and turn end for each side
 * in turn, until a closing phase ends it. A phase's start fills its task stack with work that
 * returns a duration. Once the stack is empty, next asks phase_after, which picks a closing phase
 * for a decided result and otherwise the phase's own successor. half_turns, raised at each upkeep,
 * tells a turn end whose upkeep follows. Since the last task pushed runs first, lists are pushed
 * in reverse.
 */
#include "battle/phase/turn_phases.h"

#include <algorithm>
#include <ranges>

#include "battle/ai/automatic_phase.h"
#include "battle/command/manual_phase.h"
#include "battle/hud/text_format.h"
#include "battle/notice/notice.h"
#include "battle/phase/turn_task.h"
#include "battle/phase/turn_tasks.h"
#include "battle/staging/motion/reaction.h"
#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "gamedata/text/text_table.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::phase {
namespace {

namespace status {
// phase_after compares these with system.result(). Both -2 and -3 let the turns go on; a value
// outside the five installs no phase.
constexpr int32_t win = 1;
constexpr int32_t lose = -1;
constexpr int32_t escape = 0;
constexpr int32_t undecided = -2;
constexpr int32_t not_judged = -3;
}  // namespace status

/// The battle texts of the banners.
namespace text {
constexpr int32_t player_turn = 150;
constexpr int32_t enemy_turn = 151;
constexpr int32_t victory = 152;
constexpr int32_t defeat = 153;
constexpr int32_t escaped = 154;
constexpr int32_t money_gained = 155;
constexpr int32_t exp_gained = 156;
constexpr int32_t level_reached = 157;
}  // namespace text

/// The names of the stage's events that a result runs.
const char* result_event(int32_t result) {
  switch (result) {
    case status::win: return "win";
    case status::lose: return "lose";
    default: return "escape";
  }
}

int32_t result_text(int32_t result) {
  switch (result) {
    case status::win: return text::victory;
    case status::lose: return text::defeat;
    default: return text::escaped;
  }
}

constexpr int32_t opponent_of(int32_t side) {
  return side == unit::side::player ? unit::side::enemy : unit::side::player;
}

/// Shows a banner of the phases' kind, and answers how long it shows.
double show_banner(system_t& system, int32_t kind, const basic_string_t& banner) {
  // An empty text posts nothing and adds no time.
  if (banner.empty()) return 0;
  const double seconds = motion::active_reaction_t::banner_seconds(banner);
  notice::post(system, kind, banner, seconds);
  return seconds;
}

}  // namespace

void turn_phase_t::next() {
  // The successor is passed as a callback and not built up front: constructing a tasked phase
  // lists it among the advancers, which must not happen when a closing phase is chosen instead.
  set_phase(*system, phase_after(*system, system->result(), [this] { return following(); }));
}

// For the list A, B, C it pushes C, B, A, so A ends on top and runs first. Each push activates its
// task and the next one deactivates it again, so the lower tasks are activated briefly before
// their turn and again when they surface. Null entries are passed over by push_task.
void turn_phase_t::push_in_order(const std::vector<std::shared_ptr<task_t>>& tasks) {
  for (const std::shared_ptr<task_t>& task : std::views::reverse(tasks)) push_task(task, 0);
}

std::shared_ptr<task_t> turn_phase_t::task(const char* name, std::function<double()> work) {
  return held_task(name, [work = std::move(work)](task_t&) { return work(); });
}

// The work gets a task_t to hold objects in; they stay alive at least until that task is
// deactivated.
std::shared_ptr<task_t> turn_phase_t::held_task(const char* name, std::function<double(task_t&)> work) {
  return pre_shared::make<turn_task_t>(*this, name, std::move(work));
}

void open_phase_t::start() {
  push_in_order({task("turn_event", [this] { return turn::fire_turn_events(*system, side); })});
}

std::shared_ptr<phase_t> open_phase_t::following() { return pre_shared::make<pc_upkeep_phase_t>(*system); }

void upkeep_phase_t::start() {
  // Raised once per upkeep, and before turn_count_for_side is asked for the banner's number.
  ++system->half_turns;
  system->gain_turn_miasma(side);
  system->show_money_display();
  system->grow_exp_factors(side);
  turn::renew_units(*system, side);
  // The snapshots are dropped after the changes above, so the tasks below work with the new state.
  refresh(true);

  const int32_t banner_text = side == unit::side::player ? text::player_turn : text::enemy_turn;
  const basic_string_t banner(
      format_bt_text(get_bt_text_entry(banner_text).view(), {system->turn_count_for_side(side)}));
  const int32_t opponent = opponent_of(side);
  // One record passes through turn_damage, turn_add_condition and feeble, in that order. It is
  // shared because the tasks live on after start returns; each upkeep begins with a new one.
  auto hurt = std::make_shared<turn::hurt_t>();
  // In running order. On the player's side pop_enemy is null and drops out when pushed.
  std::vector<std::shared_ptr<task_t>> tasks = {
      task("banner", [this, banner] { return show_banner(*system, notice::kind::phase, banner); }),
      task("turn_event", [this] { return turn::fire_turn_events(*system, side); }),
      side == unit::side::enemy
          ? held_task("pop_enemy", [this](task_t& holder) { return turn::pop_enemies(*system, holder); })
          : nullptr,
      task("turn_damage",
           [this, opponent, hurt] {
             // Both sides' effects run in this one task, in an order that C++ leaves open, and the
             // longer duration counts: 1.5 and 0.8 seconds give 1.5.
             return std::max(turn::turn_damage(*system, side, turn::moment::upkeep, *hurt),
                             turn::turn_damage(*system, opponent, turn::moment::opponent_upkeep, *hurt));
           }),
      task("turn_repair", [this] { return turn::turn_repair(*system, side); }),
      task("auto_repair", [this] { return turn::auto_repair(*system, side); }),
      held_task("auto_clean", [this](task_t& holder) { return turn::auto_clean(*system, side, holder); }),
      held_task("turn_cure", [this](task_t& holder) { return turn::turn_cures(*system, side, holder); }),
      held_task("turn_condition",
                [this, opponent](task_t& holder) {
                  return std::max(turn::turn_conditions(*system, side, turn::moment::upkeep, holder),
                                  turn::turn_conditions(*system, opponent, turn::moment::opponent_upkeep, holder));
                }),
      task("turn_add_condition",
           [this, opponent, hurt] {
             return std::max(turn::turn_additions(*system, side, turn::moment::upkeep, *hurt),
                             turn::turn_additions(*system, opponent, turn::moment::opponent_upkeep, *hurt));
           }),
      task("feeble", [this, hurt] { return turn::feeble(*this, *hurt); }),
  };
  push_in_order(tasks);
}

pc_upkeep_phase_t::pc_upkeep_phase_t(std::weak_ptr<pc_upkeep_phase_t> self, system_t& system)
    : upkeep_phase_t(std::move(self), system, unit::side::player) {}

std::shared_ptr<phase_t> pc_upkeep_phase_t::following() { return pre_shared::make<manual::manual_phase_t>(*system); }

en_upkeep_phase_t::en_upkeep_phase_t(std::weak_ptr<en_upkeep_phase_t> self, system_t& system)
    : upkeep_phase_t(std::move(self), system, unit::side::enemy) {}

std::shared_ptr<phase_t> en_upkeep_phase_t::following() {
  return pre_shared::make<automatic::automatic_phase_t>(*system, side);
}

void turnend_phase_t::start() {
  // Comes before the refresh, so that the tasks below read snapshots taken after it.
  turn::count_negative_durations(*system, side);
  refresh(true);
  auto hurt = std::make_shared<turn::hurt_t>();
  // Unlike at upkeep, damage, conditions and additions run for the acting side only, at the moment
  // turn_end.
  push_in_order({
      held_task("prisoner's_hotspot", [this](task_t& holder) { return turn::occupy_hotspots(*system, side, holder); }),
      held_task("marking_hotspot", [this](task_t& holder) { return turn::mark_hotspots(*system, holder); }),
      task("stay_on_flower", [this] { return turn::stay_on_flowers(*system, side); }),
      task("turn_damage", [this, hurt] { return turn::turn_damage(*system, side, turn::moment::turn_end, *hurt); }),
      held_task(
          "turn_condition",
          [this](task_t& holder) { return turn::turn_conditions(*system, side, turn::moment::turn_end, holder); }),
      task("turn_add_condition",
           [this, hurt] { return turn::turn_additions(*system, side, turn::moment::turn_end, *hurt); }),
      task("feeble", [this, hurt] { return turn::feeble(*this, *hurt); }),
  });
}

// Goes by half_turns and not by side: 1 leads to the enemy's upkeep, which makes it 2, and 2 leads
// back to the player's.
std::shared_ptr<phase_t> turnend_phase_t::following() {
  // Odd while the player's turn is on: the enemy's comes next.
  if (system->half_turns & 1) return pre_shared::make<en_upkeep_phase_t>(*system);
  return pre_shared::make<pc_upkeep_phase_t>(*system);
}

pc_turnend_phase_t::pc_turnend_phase_t(std::weak_ptr<pc_turnend_phase_t> self, system_t& system)
    : turnend_phase_t(std::move(self), system, unit::side::player) {}

en_turnend_phase_t::en_turnend_phase_t(std::weak_ptr<en_turnend_phase_t> self, system_t& system)
    : turnend_phase_t(std::move(self), system, unit::side::enemy) {}

// Derives from tasked_phase_t directly, so its next does not judge the result again, while its
// advancer order stays that of the turn phases.
close_phase_t::close_phase_t(std::weak_ptr<tasked_phase_t> self, system_t& system, int32_t status)
    : tasked_phase_t(std::move(self), system, turn_phase_t::advancer_order), status(status) {}

void close_phase_t::start() {
  // Pushed first, so it lies beneath the result and runs the event after the banner.
  push_task(pre_shared::make<turn_task_t>(*this, "result_event",
                                          [this](task_t&) {
                                            system->call_event(basic_string_t(result_event(status)));
                                            return 0.0;
                                          }),
            0);
  push_task(pre_shared::make<turn_task_t>(*this, "result", [this](task_t&) { return show_result(); }), 0);
}

void close_phase_t::next() { set_phase(*system, nullptr); }

double close_phase_t::show_result() {
  return show_banner(*system, notice::kind::phase, get_bt_text_entry(result_text(status)));
}

win_close_phase_t::win_close_phase_t(std::weak_ptr<win_close_phase_t> self, system_t& system)
    : close_phase_t(std::move(self), system, status::win) {}

void win_close_phase_t::start() {
  close_phase_t::start();
  if (!system->withdraw_enemies_at_victory) return;
  // Pushed on top of the base's two tasks, so the withdrawal comes before the result banner and
  // the event.
  push_task(pre_shared::make<turn_task_t>(*this, "withdrawal",
                                          [this](task_t&) {
                                            system->withdraw_enemies();
                                            return 0.0;
                                          }),
            0);
}

double win_close_phase_t::show_result() {
  const double shown = close_phase_t::show_result();
  // Has to precede the reading of settlement.result below.
  system->settle();
  // The rewards follow one another at the stage texts' height while the result shows in the middle.
  const settlement_t::result_t& result = system->settlement.result;
  double rewards = 0;
  const auto reward = [&](int32_t number, std::initializer_list<text_arg_t> values) {
    rewards += show_banner(*system, notice::kind::stage_texts,
                           basic_string_t(format_bt_text(get_bt_text_entry(number).view(), values)));
  };
  // A unit that gained no experience gets no experience banner, and a rise from level 4 to 6 gives
  // a single banner naming 6.
  for (const auto& [unit_id, entry] : result.victory) {
    const std::string_view name = get_bt_text(unit_id).view();
    if (entry.exp_gained > 0) reward(text::exp_gained, {name, entry.exp_gained});
    if (entry.level_after > entry.level_before) reward(text::level_reached, {name, entry.level_after});
  }
  if (result.money_gained > 0) reward(text::money_gained, {result.money_gained});
  // The result banner and the rewards show at the same time, so the longer span counts: 2 seconds
  // against three rewards of 1.5 give 4.5.
  return std::max(shown, rewards);
}

lose_close_phase_t::lose_close_phase_t(std::weak_ptr<lose_close_phase_t> self, system_t& system)
    : close_phase_t(std::move(self), system, status::lose) {}

escape_close_phase_t::escape_close_phase_t(std::weak_ptr<escape_close_phase_t> self, system_t& system)
    : close_phase_t(std::move(self), system, status::escape) {}

std::shared_ptr<phase_t> make_turnend_phase(system_t& system, int32_t side) {
  if (side == unit::side::player) return pre_shared::make<pc_turnend_phase_t>(system);
  return pre_shared::make<en_turnend_phase_t>(system);
}

// following is called only for the two undecided codes, so at most one phase is built per call. An
// unknown result gives null, which ends the chain of phases.
std::shared_ptr<phase_t> phase_after(system_t& system, int32_t result,
                                     const std::function<std::shared_ptr<phase_t>()>& following) {
  switch (result) {
    case status::win: return pre_shared::make<win_close_phase_t>(system);
    case status::lose: return pre_shared::make<lose_close_phase_t>(system);
    case status::escape: return pre_shared::make<escape_close_phase_t>(system);
    case status::undecided:
    case status::not_judged: return following();
    default: return nullptr;
  }
}

// The open phase's only task fires the turn events; pc_upkeep_phase_t follows if the battle is
// still undecided.
void start(system_t& system) { set_phase(system, pre_shared::make<open_phase_t>(system)); }

}  // namespace velmo::battle::phase
