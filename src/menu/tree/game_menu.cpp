/*
 * Builds a menu's windows from a plan, finds and changes their items, and takes the menu apart
 * again. `GameMenuList` holds the owning reference, while the links between menus are plain
 * pointers that `Close` clears in the menus still listed. `Build` may be called again on the same
 * menu: it destroys the old windows first, and the new columns send their events back through
 * `GameMenuWindowCallback`. The window accessors go through `IfOpen`, so a window that was closed
 * elsewhere reads as null.
 */
#include "menu/tree/game_menu.h"

#include <algorithm>
#include <utility>

#include "base/screen/screen.h"
#include "menu/tree/menu_tree.h"
#include "menu/window/window_list.h"
#include "platform/math/convert.h"

namespace {

constexpr uint32_t title_colour = 0xFF80FF80;
constexpr uint32_t highlight_colour = 0xFF00FFFF;
constexpr uint32_t off_page_flags = menu_flag::frozen | menu_flag::suspended;

constexpr double info_box_left = 180;
constexpr double info_box_width = 660;
constexpr int32_t info_box_row = 19;

int32_t last_draw_group = 0;

CMenuWindow* IfOpen(const Ref<CMenuWindow>& window) { return IsMenuWindowOpen(window.get()) ? window.get() : nullptr; }

SFontDesc MenuFont(FontFamily family, double scale = 1) {
  return InitLogFont(family, {.height = math::truncate(scale * GameMenuCellWidth())});
}

CMenuWindowItem TitleItem(std::string_view title, bool first_column) {
  // "+Shop" becomes a centred "Shop". The other columns get an empty item with the same flags.
  const bool centred = title.starts_with('+');
  if (centred) title.remove_prefix(1);
  return {.flags = item_flag::disabled | item_flag::no_highlight | (centred ? item_flag::centred : 0),
          .text = std::string(first_column ? title : ""),
          .color = title_colour};
}

}  // namespace

CGameMenu* CGameMenu::Create(CGameMenu* parent) {
  CGameMenu* menu = GameMenuList.emplace_back(Ref<CGameMenu>::Adopt(new CGameMenu)).get();
  menu->parent = parent;
  // There is one child link, so a second child takes the first one's place here, though both keep
  // their `parent`.
  if (parent) parent->child = menu;
  return menu;
}

void CGameMenu::Close() {
  // Erasing first makes a nested call from a callback return here. It also gives up the list's
  // reference, so the caller must hold one of its own until the method ends.
  if (std::erase(GameMenuList, Ref<CGameMenu>(this)) == 0) return;
  if (parent && parent->child == this) parent->child = nullptr;

  // The callback may follow these links when it hears of the end, even after destroying what they lead to.
  const Ref<CGameMenu> linked[] = {Ref<CGameMenu>(parent), Ref<CGameMenu>(prev), Ref<CGameMenu>(next)};
  DestroyWindows();

  // Any listed menu may point here, not just the ones this menu links to: several children can
  // have the same parent.
  for (const Ref<CGameMenu>& other : GameMenuList) {
    for (CGameMenu** link : {&other->parent, &other->child, &other->prev, &other->next}) {
      if (*link == this) *link = nullptr;
    }
  }
  parent = child = prev = next = nullptr;
  info_box_ = nullptr;
  if (GameMenuList.empty()) PageTabs::ReleaseImages();
}

void CGameMenu::DestroyWindows() {
  for (CMenuWindow* window : Windows()) DestroyMenuWindow(window);
  background_ = nullptr;
  for (Column& column : columns_) column.list = column.title = nullptr;
}

CMenuWindow* CGameMenu::Build(const GameMenuLayout& layout, GameMenuCallback callback) {
  // Destroying the old windows runs callbacks, and one of them may destroy this menu. The
  // reference keeps the object valid, and the check below stops it from getting new windows.
  const Ref<CGameMenu> alive(this);
  DestroyWindows();
  if (!IsGameMenuLive(this)) return nullptr;

  layout_ = layout;
  keeps_pointer_flag |= (layout.flags & menu_flag::moved_by_keys) != 0;
  layout_.flags = (layout.flags & ~menu_flag::moved_by_keys) | (parent ? menu_flag::modal : 0);
  const GameMenuPlan plan = PlanGameMenu(layout_);
  paged_ = plan.paged;
  CreateWindows(plan);

  // A menu with a background gets a new draw group, which all its windows share; a lone untitled
  // column stays in group 0.
  const int32_t group = plan.background ? ++last_draw_group : 0;
  for (CMenuWindow* window : Windows()) window->draw_group = group;
  tabs = paged_ && plan.background
             ? PageTabs::Above(math::Rect::at(plan.background->position, plan.background->size), ColumnCount())
             : PageTabs{};
  // Set only after the old windows are gone, so that their `Destroy` still reaches the callback
  // they were built with.
  callback_ = callback ? std::make_shared<const GameMenuCallback>(std::move(callback)) : nullptr;
  current_column_ = 0;
  for (int32_t page = 1; paged_ && page < ColumnCount(); ++page) SetColumnFlags(page, false, off_page_flags);
  return ColumnWindow(0);
}

// Newer windows are drawn first, so the background comes last.
void CGameMenu::CreateWindows(const GameMenuPlan& plan) {
  // Columns that existed before keep their remembered scroll and row, since only their windows
  // were reset.
  columns_.resize(plan.columns.size());
  for (size_t i = 0; i < plan.columns.size(); ++i) {
    MenuWindowDesc desc = plan.columns[i];
    // This captures a bare pointer, so the menu must outlive its windows; `Close` destroys them
    // for that reason.
    desc.callback = [this](CMenuWindow& w, const MenuEvent& event) { return GameMenuWindowCallback(w, event, this); };
    CMenuWindow* list = CreateMenuWindow(std::move(desc));
    // A column without a window keeps its index and a null list, so the columns after it do not
    // shift.
    if (!list) continue;
    list->up_arrow_shift = plan.up_arrow_shift;
    list->down_arrow_shift = plan.down_arrow_shift;
    list->SetFont(MenuFont(FontFamily::Gothic, layout_.font_scale));
    columns_[i].list = Ref<CMenuWindow>(list);
  }
  for (size_t i = 0; i < plan.titles.size(); ++i) {
    columns_[i].title = Ref<CMenuWindow>(CreateMenuWindow(plan.titles[i]));
    columns_[i].title->SetFont(MenuFont(FontFamily::Gothic));
    columns_[i].title->AddItem(TitleItem(*layout_.title, i == 0));
  }
  if (plan.background) background_ = Ref<CMenuWindow>(CreateMenuWindow(*plan.background));
}

bool CGameMenu::CallCallback(CMenuWindow& window, const MenuEvent& event) {
  // The callback may destroy the menu or close the window it was given, and both must stay valid
  // until it returns.
  const Ref<CGameMenu> alive(this);
  const Ref<CMenuWindow> window_alive(&window);
  const auto callback = callback_;  // It may build the menu anew, and so replace itself.
  return callback && (*callback)(window, event, *this);
}

const CGameMenu::Column* CGameMenu::FindColumn(int32_t column) const {
  if (column < 0) column = current_column_;
  return column < ColumnCount() ? &columns_[column] : nullptr;
}

CMenuWindow* CGameMenu::ColumnWindow(int32_t column) const {
  const Column* found = FindColumn(column);
  return found ? IfOpen(found->list) : nullptr;
}

CMenuWindow* CGameMenu::TitleWindow(int32_t column) const {
  const Column* found = FindColumn(column);
  return found ? IfOpen(found->title) : nullptr;
}

CMenuWindow* CGameMenu::BackgroundWindow() const { return IfOpen(background_); }

std::vector<CMenuWindow*> CGameMenu::Windows() const {
  std::vector<CMenuWindow*> windows{BackgroundWindow()};
  for (const Column& column : columns_) windows.push_back(IfOpen(column.title));
  for (const Column& column : columns_) windows.push_back(IfOpen(column.list));
  std::erase(windows, nullptr);
  return windows;
}

// Compares the stored pointers without asking whether the window is open. Titles and the
// background do not count.
bool CGameMenu::HasColumn(const CMenuWindow* window) const {
  return window && std::ranges::any_of(columns_, [&](const Column& column) { return column.list.get() == window; });
}

void CGameMenu::SetCurrentColumn(int32_t column) {
  if (column < 0 || column >= ColumnCount()) return;
  current_column_ = column;
  if (paged_) ShowOnlyPage(column);
  ActivateMenuWindow(ColumnWindow());
}

void CGameMenu::ShowOnlyPage(int32_t page) {
  for (int32_t i = 0; i < ColumnCount(); ++i) SetColumnFlags(i, i == page, off_page_flags);
  // The loop has just cleared `frozen` here together with `suspended`, so it must be set again.
  if (CMenuWindow* title = TitleWindow(page)) title->flags |= menu_flag::frozen;  // A title never takes the focus.
}

void CGameMenu::SetColumnFlags(int32_t column, bool clear, uint32_t bits) {
  for (CMenuWindow* window : {ColumnWindow(column), TitleWindow(column)}) {
    if (window) window->flags = clear ? window->flags & ~bits : window->flags | bits;
  }
}

void CGameMenu::Focus() {
  Unhighlight();
  ActivateMenuWindow(ColumnWindow());
}

void CGameMenu::HighlightItem(const CMenuWindowItem& item) {
  // The old colour has to come back first. Otherwise, marking the same item twice would save the
  // highlight as the item's own colour.
  Unhighlight();
  for (const CMenuWindow* window : Windows()) {
    // Items are matched by address, so a copy of an item is not found and nothing is marked.
    const auto found = std::ranges::find(window->Items(), &item, [](const auto& own) { return own.get(); });
    if (found == window->Items().end()) continue;
    highlighted_ = *found;
    colour_before_highlight_ = std::exchange((*found)->color, highlight_colour);
  }
}

void CGameMenu::Unhighlight() {
  // The item may have been removed since; the weak pointer is then empty and there is no colour to
  // restore.
  if (const auto item = std::exchange(highlighted_, {}).lock()) item->color = colour_before_highlight_;
}

std::optional<CGameMenu::ItemPlace> CGameMenu::Locate(intptr_t id) const {
  for (const Column& column : columns_) {
    CMenuWindow* window = IfOpen(column.list);
    for (int32_t row = 0; window && row < window->ItemCount(); ++row) {
      if (window->GetItem(row).value == id) return ItemPlace{window, row};
    }
  }
  return std::nullopt;
}

CMenuWindowItem* CGameMenu::FindItemById(intptr_t id) const {
  const auto place = Locate(id);
  return place ? place->window->FindItem(place->row) : nullptr;
}

std::optional<int32_t> CGameMenu::HighlightItemById(intptr_t id) {
  const auto place = Locate(id);
  if (!place) return std::nullopt;
  HighlightItem(place->window->GetItem(place->row));
  return place->row;
}

void CGameMenu::SetItemText(intptr_t id, std::string_view text) {
  if (CMenuWindowItem* item = FindItemById(id)) item->SetText(text);
}

void CGameMenu::MoveCursorToItem(intptr_t id) {
  if (const auto place = Locate(id)) place->window->MoveCursorTo(place->row);
}

void CGameMenu::SetWindowItemText(std::string_view text, int32_t column) {
  const CMenuWindow* title = TitleWindow(column);
  if (title && title->ItemCount() > 0) title->GetItem(0).SetText(text);
}

void CGameMenu::CreateInfoBox() {
  // The blank lines hold the place of the text. The height that the box has after this is kept,
  // while its position and width are set below.
  info_box_ = CBalloon::Create({}, "\n \n ", MenuFont(FontFamily::Meiryo));
  if (!info_box_) return;
  // At a `ScreenScale` of 1 the box lies 180 pixels right of the virtual screen's corner and 19 *
  // 24 = 456 below it.
  const math::Point place{math::truncate(info_box_left * ScreenScale), info_box_row * GameMenuRowHeight()};
  info_box_->rect = math::Rect::at(VirtualScreenRect.origin() + place,
                                   {math::truncate(info_box_width * ScreenScale), info_box_->rect.height()});
  info_box_->no_tail = info_box_->multi_line = true;
}

void CGameMenu::SetInfoText(std::string_view text) {
  if (info_box_) info_box_->SetText(text);
}
