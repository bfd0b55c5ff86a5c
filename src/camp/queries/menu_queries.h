#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "camp/queries/game_queries.h"

// The queries as the camp menus and their texts call them.

std::vector<int32_t> GameData_GetUnits(int32_t filter);
gamedata::unit_info_t GameData_GetUnitInfo(int32_t unit_id);
gamedata::unit_detail_t GameData_GetUnitDetail(int32_t unit_id);

/// Its skills, then the skill sheets that it carries and does not know already.
std::vector<int32_t> GameData_GetUsableSkills(int32_t unit_id);
std::vector<int32_t> GameData_GetCarriedItems(int32_t unit_id);
int32_t GameData_CountCarriedOf(int32_t unit_id, int32_t item_id);

gamedata::item_stock_t GameData_EmptyStock();
/// What using the item as a skill costs the unit; skill sheets cost nothing.
int32_t GameData_GetItemCost(int32_t item_id, int32_t unit_id);
std::string GameData_GetSkillPowerText(int32_t skill_id);

/// Puts back into the bag whatever the unit carries that the bag has room for. Answers false.
bool GameData_ReturnSurplusItems(int32_t unit_id);

int32_t GameData_GetLevelCap();
int32_t GameData_GetCarryCapacity(int32_t unit_id);
gamedata::appearance_t GameData_GetAppearance(int32_t unit_id);

void GameData_AddStock(int32_t item_id, int64_t delta);
/// The item's limit less its stock; carried pieces are not counted.
int32_t GameData_GetStockRoom(int32_t item_id);
std::vector<gamedata::item_stock_t> GameData_GetItemList();

/// Keeps the money within 0 to 999999.
void GameData_AddMoney(int64_t delta);
int32_t GameData_GetMoney();
