/*
 * Runs the shop as a chain of menus: the store menu hands the choice of counter to the script, a
 * trade list offers items, and a quantity list opened from it carries out the trade. Choosing a
 * quantity changes stock and money at once, then refreshes the parent list and the money window.
 * The offered items and the sum paid live in two variables shared by the whole file; they outlast
 * the menus and stay until cleared. Each menu remembers in its own slots whether it is buying or
 * selling.
 */
#include "camp/shop/shop.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <limits>
#include <ranges>
#include <variant>

#include "camp/data/camp_data.h"
#include "camp/frame/camp_answers.h"
#include "camp/frame/camp_screen.h"
#include "camp/frame/money_window.h"
#include "camp/queries/menu_queries.h"
#include "camp/texts/descriptions.h"
#include "camp/units/unit_select.h"
#include "gamedata/player/item_count.h"
#include "menu/tree/menu_tree.h"
#include "platform/text/sjis.h"
#include "script/stack/scripts.h"
#include "script/variables/variables.h"

namespace {

/// An item of this kind is sold only while none is stored.
constexpr int32_t single_goods_kind = 6;
// Counts item rows only; the window gets one more for the back row.
constexpr int32_t max_trade_rows = 11;
constexpr int32_t lowest_quantity_row = 16;
/// The rates are percentages of the base price; an unset rate is the full price.
constexpr int32_t full_rate = 100;

namespace store_id {
// The values of buy and sell are also the camp result that OnStoreSelect hands over, so
// renumbering them changes what the script receives.
constexpr intptr_t buy = 1;
constexpr intptr_t sell = 2;
constexpr intptr_t prepare = 3;
}  // namespace store_id

// Filled through CampMenu_AddItemList. While a buying list is open, row k of its window shows
// entry k of this vector, and RefreshBuyingRows depends on that.
std::vector<int32_t> item_list;
// Only Buy adds to this; sales do not lower it.
int32_t purchase_total = 0;

// Brings a 64-bit sum into the 32-bit range instead of letting it wrap: 3,000,000,000 becomes
// 2,147,483,647.
int32_t Clamped(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsSelling(const CGameMenu& screen) { return screen.owner_data[camp_slot::mode] == 1; }

int32_t Rate(int32_t kind) {
  // Every kind other than equipment and supplies, skill sheets included, follows "GoodsRate".
  const char* name = kind == static_cast<int32_t>(velmo::item_kind_t::equipment)  ? "EquipmentRate"
                     : kind == static_cast<int32_t>(velmo::item_kind_t::supplies) ? "SupplyRate"
                                                                                  : "GoodsRate";
  const int32_t rate = GetVar(name);
  return rate == 0 ? full_rate : rate;
}

/// Free room, counting what units carry: a purchase beyond it would be paid for and not received.
int32_t RoomToBuy(int32_t item_id) {
  // With a limit of 10 and 7 owned, 3 can be bought. Owning more than the limit gives 0, not a
  // negative room.
  return std::max(0, velmo::max_item_count(item_id) - gamedata::get_item_stock(item_id).total);
}

bool IsSoldOut(int32_t item_id) {
  // Looks at the stored count alone, unlike RoomToBuy: one that a unit carries does not make the
  // item sold out.
  return GameData_GetItemKind(item_id) == single_goods_kind && gamedata::get_item_stock(item_id).stock >= 1;
}

void CallVoice(const char* name) { CallScriptFunction(name); }

// The store menu ---------------------------------------------------------------------------------------------------

std::string StoreHelp(intptr_t id) {
  switch (id) {
    case store_id::buy:
      return "買う\n　道具を買うことができます。\n　買った道具は「準備する」ことで持ち出すことができます。"_sjis;
    case store_id::sell: return "売る\n　保管されている道具を売ることができます。"_sjis;
    case store_id::prepare: return "準備する\n　道具を持たせたりしまったりできます。"_sjis;
    default: return {};
  }
}

// The back row and the cancel button both end here, so the script sees the same result for either.
bool LeaveStore(CGameMenu& menu) {
  DestroyGameMenu(&menu);
  CloseAllGameMenusAndInfo();
  SetCampResult(camp_closed_result);
  return true;
}

bool OnStoreSelect(CMenuWindow& window, int32_t row, CGameMenu& menu) {
  PlayCampConfirm();
  const CMenuWindowItem& item = window.GetItem(row);
  switch (item.value) {
    case store_id::buy:
    case store_id::sell:
      // No trade list is opened here. The result tells the script which counter was chosen, and
      // the menus are suspended, not destroyed, while it acts on that.
      menu.HighlightItem(item);
      SetCampResult(static_cast<int32_t>(item.value));
      SuspendGameMenusForScript();
      return false;
    case store_id::prepare: CampMenu_SetUnit(&menu, unit_mode::prepare); return false;
    case camp_back_id: return LeaveStore(menu);
    default: return false;
  }
}

bool OnStoreEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& menu) {
  switch (event.code) {
    case MenuCode::Confirm: return IsCampSelection(window, event) && OnStoreSelect(window, event.value, menu);
    case MenuCode::Cancel: PlayCampCancel(); return LeaveStore(menu);
    case MenuCode::CursorMoved:
      if (const CMenuWindowItem* row = window.FindItem(window.current)) menu.SetInfoText(StoreHelp(row->value));
      return false;
    case MenuCode::Destroy:
      if (IsFirstDestroy(menu)) ReleaseCampIcons();
      return false;
    default: return false;
  }
}

// The trade list ---------------------------------------------------------------------------------------------------

std::vector<int32_t> OfferedItems(bool selling) {
  std::vector<int32_t> offered;
  if (selling) {
    for (const gamedata::item_stock_t& stock : GameData_GetItemList()) {
      // The total includes what units carry, so an item that is only carried is listed too;
      // TradeLimit then refuses it because none is stored.
      if (stock.total != 0) offered.push_back(stock.item_id);
    }
  } else {
    offered = item_list;
  }
  // A stable sort keeps items of equal order, and repeated ids, in the sequence in which they were
  // added.
  std::ranges::stable_sort(offered, {}, GameData_GetItemOrder);
  return offered;
}

/// The most of the item that can be traded, or the refusal.
std::variant<int32_t, const std::string*> TradeLimit(int32_t item_id, bool selling) {
  const int32_t price = CampMenu_UnitPrice(item_id, selling);
  const gamedata::item_stock_t counts = gamedata::get_item_stock(item_id);
  if (selling) {
    // Only stored items can be sold, so carried ones do not raise the limit either.
    if (counts.stock == 0) return &"保管袋にひとつもありません"_sjis;
    if (!GameData_FindItem(item_id) || price < 1) return &"この道具は売れません"_sjis;
    return counts.stock;
  }
  // The order of the checks decides which refusal is shown: sold out comes before a full bag, and
  // a full bag before too little money.
  if (IsSoldOut(item_id)) return &"売り切れです"_sjis;
  const int32_t room = RoomToBuy(item_id);
  if (room == 0) return &"保管袋がいっぱいでこれ以上買えません"_sjis;
  const int32_t money = GameData_GetMoney();
  if (price > money) return &"お金が足りません"_sjis;
  // With room for 5, 1000 money and a price of 300, the limit is min(5, 3) = 3. The price is 0
  // only for an item without a record, as CampMenu_ItemPrice returns at least 1; the test keeps
  // that case from dividing by zero.
  return price == 0 ? room : std::min(room, money / price);
}

void OnTradeItemSelected(CMenuWindow& window, const CMenuWindowItem& row, CGameMenu& list) {
  list.HighlightItem(row);
  // The quantity list opens level with the chosen row, but no lower than lowest_quantity_row, so
  // choices near the bottom of a long list share one position.
  const int32_t notice_row = std::min(lowest_quantity_row, shop_notice_row + VisibleRowOf(window));
  const bool selling = IsSelling(list);
  const int32_t item_id = static_cast<int32_t>(row.value);
  const auto limit = TradeLimit(item_id, selling);
  if (const auto* refusal = std::get_if<const std::string*>(&limit)) {
    RefuseCampChoice(list, window, shop_notice_row, **refusal);
    return;
  }
  CampMenu_OpenQuantity(&list, notice_row, std::get<int32_t>(limit), selling, item_id);
  PlayCampConfirm();
}

void OnTradeCursor(CMenuWindow& window, CGameMenu& list) {
  const CMenuWindowItem* row = window.FindItem(window.current);
  if (!row) return;
  const bool selling = IsSelling(list);
  // A negative value marks a row that is not an item: the description is cleared and the money
  // window gets -1 in place of a price.
  if (row->value < 0) {
    list.SetInfoText({});
    CampMenu_UpdateMoney(-1, selling, 0);
    return;
  }
  const int32_t item_id = static_cast<int32_t>(row->value);
  list.SetInfoText(GameData_ItemDescription(item_id));
  CampMenu_UpdateMoney(CampMenu_UnitPrice(item_id, selling), selling, item_id);
}

bool OnTradeEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& list) {
  switch (event.code) {
    case MenuCode::Confirm:
    case MenuCode::Cancel:
      return AnswerCampList(
          window, event, [&](const CMenuWindowItem& row) { OnTradeItemSelected(window, row, list); },
          [&] { CloseToParent(list); });
    case MenuCode::CursorMoved: OnTradeCursor(window, list); return false;
    case MenuCode::Destroy:
      // CampMenu_Trade opens the money window together with the list, so it goes when the list
      // goes. It is looked up by name because the list keeps no pointer to it.
      if (CGameMenu* money = FindGameMenu("Money")) DestroyGameMenu(money);
      return false;
    default: return false;
  }
}

void AddTradeRows(CMenuWindow& window, const std::vector<int32_t>& offered, bool selling) {
  for (int32_t item_id : offered) {
    window.AddItem({.text = CampMenu_ItemLine(item_id, selling), .value = item_id});
  }
  if (offered.empty()) {
    const std::string& notice = selling ? "何も持っていません"_sjis : "品切れ中です"_sjis;
    window.AddItem({.flags = camp_row::notice, .text = notice, .color = camp_colour::grey, .value = camp_empty_id});
  }
  window.AddItem(CampBackRow());
  // With nothing to sell, the window holds the notice at index 0 and the back row at index 1, and
  // the cursor starts on the back row.
  if (offered.empty() && selling) window.MoveCursorTo(window.ItemCount() - 1);
}

// The quantity list ------------------------------------------------------------------------------------------------

struct Trade {
  // Set once when the quantity list opens and read by its event handlers, which are not told the
  // item otherwise.
  bool selling;
  int32_t item_id;
};

// Valid only for menus from CampMenu_OpenQuantity: any_cast throws std::bad_any_cast when
// owner_state holds another type or nothing.
const Trade& TradeOf(const CGameMenu& quantities) { return std::any_cast<const Trade&>(quantities.owner_state); }

/// Rewrites the rows of the buying list, which follow the camp item list, and greys what is sold out.
void RefreshBuyingRows(CGameMenu& list) {
  CMenuWindow* window = list.ColumnWindow(0);
  if (!window) return;
  // Index k fits both sides because CampMenu_Trade writes the sorted offer back to item_list. The
  // window has further rows behind the items, which the first bound leaves alone.
  for (size_t k = 0; k < item_list.size() && k < static_cast<size_t>(window->ItemCount()); ++k) {
    CMenuWindowItem& row = window->GetItem(static_cast<int32_t>(k));
    row.SetText(CampMenu_ItemLine(item_list[k], false));
    // Buying only raises the stock, so a row greyed here never has to change back while the list
    // is open.
    if (IsSoldOut(item_list[k])) row.color = camp_colour::grey;
  }
}

void Sell(CGameMenu& list, int32_t item_id, int32_t count) {
  // The count is widened before the sign changes and before the multiplication below, so large
  // trades do not overflow 32 bits.
  GameData_AddStock(item_id, -static_cast<int64_t>(count));
  GameData_AddMoney(static_cast<int64_t>(count) * CampMenu_UnitPrice(item_id, true));
  list.SetItemText(item_id, CampMenu_ItemLine(item_id, true));
  CallVoice("sell_voice");
}

void Buy(CGameMenu& list, int32_t item_id, int32_t count) {
  const int64_t cost = static_cast<int64_t>(count) * CampMenu_UnitPrice(item_id, false);
  GameData_AddStock(item_id, count);
  GameData_AddMoney(-cost);
  purchase_total = Clamped(purchase_total + cost);
  // All rows are rewritten, not just the bought one, because the money that is left may no longer
  // pay for the others.
  RefreshBuyingRows(list);
  CallVoice("buy_voice");
}

bool OnQuantitySelect(CMenuWindow& window, int32_t row, CGameMenu& quantities) {
  PlayCampConfirm();
  // Fetched before the quantity list is destroyed, because the trade and the focus both need the
  // parent.
  const Ref<CGameMenu> list(quantities.parent);
  if (list) list->Focus();
  const intptr_t count = window.GetItem(row).value;
  if (count == camp_back_id) {
    DestroyGameMenu(&quantities);
    return false;
  }
  // A copy, so the rest of the function does not depend on the menu's own state.
  const Trade trade = TradeOf(quantities);
  if (list) (trade.selling ? Sell : Buy)(*list, trade.item_id, static_cast<int32_t>(count));
  // While quantities were browsed, the money window showed the price of the whole count. This puts
  // it back to the price of one, now against the changed money.
  CampMenu_UpdateMoney(CampMenu_UnitPrice(trade.item_id, trade.selling), trade.selling, trade.item_id);
  DestroyGameMenu(&quantities);
  return true;
}

bool OnQuantityEvent(CMenuWindow& window, const MenuEvent& event, CGameMenu& quantities) {
  switch (event.code) {
    case MenuCode::Confirm: return IsCampSelection(window, event) && OnQuantitySelect(window, event.value, quantities);
    case MenuCode::Cancel:
      PlayCampCancel();
      CloseToParent(quantities);
      return true;
    case MenuCode::CursorMoved:
      if (const CMenuWindowItem* row = window.FindItem(window.current)) {
        const Trade& trade = TradeOf(quantities);
        // Quantity rows carry their count as value, so 3 at a price of 250 shows 750. A negative
        // value counts as 0.
        const int64_t count = std::max<intptr_t>(row->value, 0);
        CampMenu_UpdateMoney(Clamped(count * CampMenu_UnitPrice(trade.item_id, trade.selling)), trade.selling,
                             trade.item_id);
      }
      return false;
    default: return false;
  }
}

const char* QuantityFormat(int32_t item_id, bool selling) {
  // The pointers are kept for the rest of the program, so the strings that _sjis returns must live
  // as long.
  static const std::array<const std::string*, 4> formats = {&"%2d個買う"_sjis, &"%2d個売る"_sjis, &"%2d枚買う"_sjis,
                                                            &"%2d枚売る"_sjis};
  const bool sheets = GameData_GetItemKind(item_id) == static_cast<int32_t>(velmo::item_kind_t::skill);
  // Skill sheets use another counting word than other items. The index is 2 for sheets plus 1 for
  // selling, so selling sheets takes entry 3.
  return formats[(sheets ? 2 : 0) + (selling ? 1 : 0)]->c_str();
}

/// The column of the quantities begins where the list ends, and the frames of the two would cover the list's last
/// characters (the header's "所持" above the first row): the quantities keep clear of the list's frame.
void StandBeside(CMenuWindow& quantities, const CGameMenu* list) {
  const CMenuWindow* frame = list ? list->BackgroundWindow() : nullptr;
  if (!frame) return;
  // If the list's frame ends at 460 and the quantities begin at 448, they move 12 to the right. A
  // gap, or no list at all, leaves them where they are.
  const int32_t overlap = frame->OuterRect().right - quantities.OuterRect().left;
  if (overlap <= 0) return;
  quantities.position.x += overlap;
  quantities.Layout();
}

}  // namespace

void CampMenu_ClearItemList() {
  GameData_EnsureLoaded();
  CampMenu_ForgetItemList();
}

void CampMenu_ForgetItemList() {
  item_list.clear();
  purchase_total = 0;
}

void CampMenu_AddItemList(int32_t item_id) { item_list.push_back(item_id); }

const std::vector<int32_t>& CampMenu_ItemList() { return item_list; }

int32_t CampMenu_GetBuyMoney() { return purchase_total; }

bool CampMenu_OpenStore() {
  CGameMenu* menu = OpenCampRoot();
  menu->name = "Shop";
  menu->owner_data[camp_slot::mode] = 0;
  CMenuWindow* window = menu->Build({.x = 4, .y = 4, .width = 4, .rows = 4}, OnStoreEvent);
  if (!window) return true;
  window->AddItem(CampCommandRow("買う"_sjis, store_id::buy));
  window->AddItem(CampCommandRow("売る"_sjis, store_id::sell));
  window->AddItem(CampCommandRow("準備する"_sjis, store_id::prepare));
  window->AddItem(CampBackRow());
  menu->CreateInfoBox();
  menu->Focus();
  return true;
}

CGameMenu* CampMenu_Trade(CGameMenu* parent, bool selling) {
  CGameMenu* list = CGameMenu::Create(parent);
  list->owner_data[camp_slot::mode] = selling ? 1 : 0;
  CampMenu_OpenShopMoney(selling);

  // Sold-out items are dropped only when a list opens. One that sells out while the list is open
  // stays in its row, greyed, so that the row numbers hold.
  std::erase_if(item_list, IsSoldOut);
  const std::vector<int32_t> offered = OfferedItems(selling);
  // Stores the sorted order, so that rows and entries match. A selling list must not do this, or
  // the player's own items would replace the shop's offer.
  if (!selling) item_list = offered;

  const std::string header = fmt::sprintf("　%-16s %5s   保管/所持"_sjis, "名前"_sjis, "金額"_sjis);
  // An empty offer still needs a row for its notice. With the back row, 0 items give 2 rows, 5
  // give 6 and 30 give 12.
  const int32_t rows = std::clamp(static_cast<int32_t>(offered.size()), 1, max_trade_rows) + 1;
  CMenuWindow* window = list->Build({.title = header, .x = 10, .y = 4, .width = 18, .rows = rows}, OnTradeEvent);
  if (!window) {
    DestroyGameMenu(list);
    return nullptr;
  }
  AddTradeRows(*window, offered, selling);
  if (!item_list.empty()) list->CreateInfoBox();
  list->Focus();
  return list;
}

CGameMenu* CampMenu_OpenQuantity(CGameMenu* parent, int32_t row, int32_t count, bool selling, int32_t item_id) {
  CGameMenu* quantities = CGameMenu::Create(parent);
  quantities->owner_data[camp_slot::mode] = selling ? 1 : 0;
  quantities->owner_data[camp_slot::first] = item_id;
  // Set before the window is built and the cursor moves, because a cursor event reads it through
  // TradeOf.
  quantities->owner_state = Trade{selling, item_id};
  CMenuWindow* window =
      quantities->Build({.x = 28, .y = row, .width = 5, .rows = 1, .flags = menu_flag::no_thumb}, OnQuantityEvent);
  if (!window) {
    DestroyGameMenu(quantities);
    return nullptr;
  }
  StandBeside(*window, parent);
  const char* format = QuantityFormat(item_id, selling);
  for (int32_t n = count; n >= 1; --n) window->AddItem({.text = fmt::sprintf(format, n), .value = n});
  window->AddItem(CampBackRow());
  // The rows run downwards, so a quantity of 1 sits at index count - 1: for a count of 5 the
  // cursor starts on index 4. A count of 0 leaves only the back row, at index 0.
  window->MoveCursorTo(std::max(count - 1, 0));
  quantities->Focus();
  return quantities;
}

int32_t CampMenu_ItemPrice(int32_t base, int32_t kind) {
  // Multiplying first keeps the precision: 15 at a rate of 50 gives 750 / 100 = 7. The product is
  // 64 bits wide, and a result of 0, such as 1 at a rate of 50, is raised to 1.
  return Clamped(std::max<int64_t>(1, static_cast<int64_t>(base) * Rate(kind) / full_rate));
}

int32_t CampMenu_UnitPrice(int32_t item_id, bool selling) {
  const velmo::bt_item_t* record = GameData_FindItem(item_id);
  if (!record) return 0;
  return CampMenu_ItemPrice(selling ? record->sell_price : record->buy_price, static_cast<int32_t>(record->kind));
}

std::string CampMenu_ItemLine(int32_t item_id, bool selling) {
  const int32_t price = CampMenu_UnitPrice(item_id, selling);
  const gamedata::item_stock_t counts = gamedata::get_item_stock(item_id);
  // Follows the refusals of TradeLimit only in part: an item that merely lacks room is not marked.
  // The mark is just a prefix in the text; the refusal itself comes when the row is chosen.
  const bool unusable = selling ? counts.stock < 1 || price <= 0 : price > GameData_GetMoney();
  return fmt::sprintf("%s%s%-16s %5d   %3d /%3d", unusable ? "[a0a0a0]" : "",
                      GameData_IconCode(GameData_FindItem(item_id)), GameData_Name(item_id), price, counts.stock,
                      counts.total - counts.stock);
}
