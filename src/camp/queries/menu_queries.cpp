/*
 * Offers the gamedata queries to the camp menus as free functions. Many calls pass straight
 * through; others combine queries, such as a unit's skills with the skill sheets it carries, or an
 * item's limit with its stock. Nothing is stored here: changes to stock and money read the current
 * value, add the difference and leave the limiting to the gamedata setters.
 */
#include "camp/queries/menu_queries.h"

#include <algorithm>

#include "camp/data/camp_data.h"
#include "camp/queries/running_battle.h"
#include "gamedata/tables/experience.h"
#include "gamedata/tables/items.h"

namespace {

bool IsSkillSheet(int32_t item_id) {
  return GameData_GetItemKind(item_id) == static_cast<int32_t>(velmo::item_kind_t::skill);
}

}  // namespace

std::vector<int32_t> GameData_GetUnits(int32_t filter) { return gamedata::GetUnits(filter); }

gamedata::unit_info_t GameData_GetUnitInfo(int32_t unit_id) { return gamedata::get_unit_info(unit_id); }

gamedata::unit_detail_t GameData_GetUnitDetail(int32_t unit_id) { return gamedata::get_unit_detail(unit_id); }

// A sheet's item id serves as its skill id, so the two lists can be compared directly. Each sheet
// is searched for in the growing list, so two copies of one sheet appear once.
std::vector<int32_t> GameData_GetUsableSkills(int32_t unit_id) {
  std::vector<int32_t> skills = gamedata::get_unit_skills(unit_id);
  for (const int32_t item : gamedata::get_carried_items(unit_id)) {
    if (IsSkillSheet(item) && std::ranges::find(skills, item) == skills.end()) skills.push_back(item);
  }
  return skills;
}

std::vector<int32_t> GameData_GetCarriedItems(int32_t unit_id) { return gamedata::get_carried_items(unit_id); }

int32_t GameData_CountCarriedOf(int32_t unit_id, int32_t item_id) {
  return static_cast<int32_t>(std::ranges::count(gamedata::get_carried_items(unit_id), item_id));
}

gamedata::item_stock_t GameData_EmptyStock() { return {}; }

int32_t GameData_GetItemCost(int32_t item_id, int32_t unit_id) {
  return IsSkillSheet(item_id) ? 0 : gamedata::get_skill_cost(item_id, unit_id);
}

std::string GameData_GetSkillPowerText(int32_t skill_id) { return gamedata::get_skill_power_text(skill_id); }

// The loop walks a copy of the carried list, so returning items does not disturb it. Room is asked
// for anew at each piece: with room for one and two copies carried, the first goes back and the
// second stays.
bool GameData_ReturnSurplusItems(int32_t unit_id) {
  for (const int32_t item : gamedata::get_carried_items(unit_id)) {
    if (item != 0 && GameData_GetStockRoom(item) > 0) gamedata::return_item(unit_id, item);
  }
  return false;
}

int32_t GameData_GetLevelCap() {
  const auto holding = gamedata::user();
  return velmo::get_level_cap();
}

int32_t GameData_GetCarryCapacity(int32_t unit_id) {
  const gamedata::unit_ref_t unit = gamedata::get_unit(unit_id);
  if (unit.battle_unit) return gamedata::RunningBattleHook()->carry_capacity(*unit.battle_unit);
  return unit.player_unit ? unit.player_unit->capacity() : 0;
}

gamedata::appearance_t GameData_GetAppearance(int32_t unit_id) { return gamedata::get_unit_appearance(unit_id); }

// The sum is formed in 64 bits, so a large delta does not wrap at the 32-bit limit before the
// setter sees it.
void GameData_AddStock(int32_t item_id, int64_t delta) {
  gamedata::set_item_stock(item_id, gamedata::get_item_stock(item_id).stock + delta);
}

int32_t GameData_GetStockRoom(int32_t item_id) {
  return velmo::max_item_count(item_id) - gamedata::get_item_stock(item_id).stock;
}

std::vector<gamedata::item_stock_t> GameData_GetItemList() { return gamedata::get_item_list(); }

// Spending more than there is leaves 0: 300 with a delta of -500 makes -200, which set_money
// raises to 0.
void GameData_AddMoney(int64_t delta) { gamedata::set_money(GameData_GetMoney() + delta); }

int32_t GameData_GetMoney() { return gamedata::user()->money(); }
