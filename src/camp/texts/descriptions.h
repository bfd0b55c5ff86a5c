#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "camp/queries/menu_queries.h"
#include "gamedata/tables/items.h"

// The texts that the camp menus show: icon codes, element and condition marks, kind names, the two-line headers of
// item and skill descriptions and the three lines of a unit's status. They are code page 932 with the message mark-up:
// "{NN}" draws icon NN of the camp's icon sheet and "\n" breaks the line. Widths count bytes.

/// The name of a unit kind, item, skill or ability, as the battle's texts give it.
std::string GameData_Name(int32_t id);

/// "{NN}" with the record's icon, or with the stand-in icon for null.
std::string GameData_IconCode(const velmo::bt_item_t* record);

/// The mark of elements 1 to 5, and a full-width space for any other.
std::string GameData_ElementMark(int32_t element);

/// The marks of the conditions in list order; counts are not shown, and numbers without a mark add nothing.
std::string GameData_ConditionMarks(std::span<const gamedata::unit_detail_t::condition_t> conditions);

/// "{21}" while the unit lies in a cocoon, else empty.
std::string GameData_CocoonMark(int32_t unit_id);

/// The name under which a kind is shown.
std::string GameData_KindName(int32_t kind);
std::string GameData_UnitKindName(int32_t unit_id);

std::string GameData_ItemDescription(int32_t item_id);
std::string GameData_SkillDescription(int32_t skill_id, int32_t element);
/// With the element in effect of the unit.
std::string GameData_UnitSkillDescription(int32_t skill_id, int32_t unit_id);
std::string GameData_AbilityDescription(int32_t ability_id);

/// Three lines: level, name, elements and kind; HP, attack and moves; SP, mind and ability. Empty for the unit 0.
std::string GameData_StatusText(int32_t unit_id);

/// Joins the non-empty lines of a text (at most 4095 bytes of it) with "\n　", which indents what follows the first.
std::string GameData_FormatLines(std::string_view text);

/// An item's place in "btItem", by which the shop sorts; 0 without a record.
int32_t GameData_GetItemOrder(int32_t item_id);
