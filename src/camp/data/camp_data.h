#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/tables/items.h"

// The three small files that the camp menus read whole, apart from the battle tables: the items (the same file as
// "btItem", kept here in file order), the character grid of the name entry and the default names of unit kinds. They
// load together on first need and stay until the game ends. Main thread only.

/// One row of "gmInputName.dat": 35 two-byte characters and a terminating byte.
struct CampNameGridRow {
  static constexpr int32_t columns = 35;
  std::array<char, 2 * columns + 1> characters;
};
static_assert(sizeof(CampNameGridRow) == 71);

/// One record of "gmDefaultName.dat": up to ten names of one unit kind, each in a zero-terminated slot.
struct CampDefaultNames {
  static constexpr int32_t slots = 10;
  static constexpr size_t slot_size = 18;
  int32_t kind;
  std::array<std::array<char, slot_size>, slots> names;
};
static_assert(sizeof(CampDefaultNames) == 184);

/// An item without a record shows this icon.
constexpr int32_t camp_missing_item_icon = 0x6F;

/// Loads whichever of the three is still empty, in file order, and stops at the first that fails. True when all three
/// are present; a failed file is tried again on the next call.
bool GameData_EnsureLoaded();

/// The first record with the id, or null.
const velmo::bt_item_t* GameData_FindItem(int32_t item_id);
/// 0 when there is none.
int32_t GameData_GetItemKind(int32_t item_id);
/// Whether the item is worn or used as it is, where a skill item teaches its skill: the items that a unit takes along
/// and that its item page shows.
bool IsEquipmentOrSupplies(int32_t item_id);

/// A non-empty default name of the kind, drawn with the shared random generator; "エラー１" for an unknown kind and
/// "エラー２" for a kind without names.
std::string GameData_RandomDefaultName(int32_t kind);
/// The name in slot `index` of the kind; "エラー３" for an unknown kind, and empty outside the slots.
std::string GameData_GetDefaultName(int32_t kind, int32_t index);

/// The rows of the name entry's grid; empty until loaded.
const std::vector<CampNameGridRow>& GameData_NameGrid();

/// Forgets all three, at the end of a game: a later one reads those of its own installation.
void GameData_UnloadCampData();
