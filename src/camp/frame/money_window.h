#pragma once

#include <cstdint>

// The screen "Money": the player's money and, in the shop, the sum of the trade under the cursor.

/// The shop's form, three rows: the money, a spacer and the sum. It replaces an open "Money".
void CampMenu_OpenShopMoney(bool selling);
/// The unit selection's form: the money alone.
void CampMenu_OpenUnitMoney();

/// Shows the money, and the sum unless `amount` is negative; the sum is blue when the trade is possible, which
/// selling needs a stored `item` for. Nothing happens while no "Money" is open.
void CampMenu_UpdateMoney(int32_t amount, bool selling, int32_t item_id);
