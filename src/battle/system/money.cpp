/*
 * Keeps the player's money and the battle's miasma, and redraws their shared display when a setter
 * changes them. Money lives in the user data, miasma in the system itself, where the stored value
 * may lie outside its range until it is read or set.
 */
#include <algorithm>

#include "battle/hud/money_display.h"
#include "battle/system/system.h"
#include "battle/territory/hotspot.h"
#include "battle/territory/territories.h"
#include "battle/unit/unit.h"
#include "gamedata/config/config.h"
#include "gamedata/config/config_ids.h"

namespace velmo::battle {

int32_t system_t::get_money() const { return const_cast<system_t*>(this)->user_data()->money(); }

int32_t system_t::set_money(int32_t value) {
  user_dat_t& user = *user_data();
  if (value == user.money()) return user.money();
  user.set_money(value);
  refresh_money_display();
  return user.money();
}

int32_t system_t::add_money(int32_t delta) {
  user_dat_t& user = *user_data();
  const int32_t change = user.add_money(delta);
  if (change != 0) refresh_money_display();
  return change;
}

// Clamps on reading, because set_miasma_range and gain_turn_miasma store values unclamped.
std::pair<float, float> system_t::get_miasma() const { return {std::clamp(miasma, 0.0f, miasma_max), miasma_max}; }

void system_t::set_miasma(float value) {
  if (value == miasma) return;
  miasma = std::clamp(value, 0.0f, miasma_max);
  refresh_money_display();
}

void system_t::add_miasma(float delta) {
  // Starts from the clamped value: with 120 stored and a maximum of 100, adding -10 gives 90, not
  // 110.
  const float value = std::clamp(get_miasma().first + delta, 0.0f, miasma_max);
  if (value == miasma) return;
  miasma = value;
  refresh_money_display();
}

// Neither clamps nor redraws; the display follows at its next refresh.
void system_t::set_miasma_range(float value, float maximum) {
  miasma = value;
  miasma_max = maximum;
}

void system_t::gain_turn_miasma(int32_t side) {
  // Nothing is gained on the other side's turns or while the half turn count is still 1 or less.
  if (side != unit::side::player || half_turns <= 1) return;
  int32_t held = 0;
  territories->for_each([&](territory::territory_t& territory) {
    const auto* hotspot = dynamic_cast<const territory::hotspot_t*>(&territory);
    if (hotspot && hotspot->state().owner == unit::side::player) ++held;
    return false;
  });
  // Left unclamped: every reader clamps.
  miasma += held * get_config_float(config_id::miasma_per_hotspot, 0) +
            get_config_float(config_id::miasma_per_turn, 0) + get_config_float(config_id::miasma_bonus, 0);
}

void system_t::show_money_display() {
  if (money_display.lock()) {
    refresh_money_display();
    return;
  }
  const auto display = pre_shared::make<miasma_drawer_t>(*this);
  money_display = display;
  // The held token keeps the display alive, while `money_display` only observes it.
  held_tokens.push_back(display);
}

void system_t::refresh_money_display() {
  if (const std::shared_ptr<miasma_drawer_t> display = money_display.lock()) display->refresh();
}

// Callers share one token while any of them holds it. The system keeps only a weak reference, so
// the token expires with its last holder.
std::shared_ptr<void> system_t::hold_hud_hidden() {
  std::shared_ptr<void> token = hud_hide_token.lock();
  if (!token) hud_hide_token = token = std::make_shared<int32_t>();
  return token;
}

}  // namespace velmo::battle
