#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGameMenu;

// The shop: the store menu, the trade lists for buying and selling, and the quantity list. Prices scale by the script
// variables "EquipmentRate", "SupplyRate" and "GoodsRate"; a trade changes the stored count and the money at once and
// calls the script's "buy_voice" or "sell_voice".

/// The items that the next buying list offers, in the order given; a repeated id is offered twice.
void CampMenu_ClearItemList();
void CampMenu_AddItemList(int32_t item_id);
const std::vector<int32_t>& CampMenu_ItemList();
/// What has been paid since the list was last cleared.
int32_t CampMenu_GetBuyMoney();
/// Empties the list and the total without reading the camp data, at the end of a game.
void CampMenu_ForgetItemList();

/// The root screen "Shop": buy, sell, prepare and leave. "Result" becomes 1 or 2 for a counter, -100 on leaving.
bool CampMenu_OpenStore();

/// The list of items to buy or sell, below `parent` or without one. Null when it cannot open.
CGameMenu* CampMenu_Trade(CGameMenu* parent, bool selling);

/// The quantities from `count` down to 1, at `row` of the screen.
CGameMenu* CampMenu_OpenQuantity(CGameMenu* parent, int32_t row, int32_t count, bool selling, int32_t item_id);

/// max(1, base × rate / 100) for an item of the kind; a rate of 0 counts as 100.
int32_t CampMenu_ItemPrice(int32_t base, int32_t kind);
/// The price of an item for a trade; 0 without a record.
int32_t CampMenu_UnitPrice(int32_t item_id, bool selling);
/// A row of a trade list: icon, name, unit price, stored and carried counts.
std::string CampMenu_ItemLine(int32_t item_id, bool selling);
