#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "menu/balloon/balloon.h"
#include "menu/tree/held_confirm.h"
#include "menu/tree/menu_layout.h"
#include "menu/tree/page_tabs.h"
#include "menu/window/menu_window.h"

class CGameMenu;

/// Hears the events of all of a menu's columns that the menu does not handle itself. `Left` and `Right` come only in a
/// ring, with the value 1 when the move would leave the menu and 0 otherwise; true forbids the move. `Destroy` comes
/// once. It may destroy any menu, its own too.
using GameMenuCallback = std::function<bool(CMenuWindow& window, const MenuEvent& event, CGameMenu& menu)>;

/// A node of a tree of menus: columns or pages of menu windows, with titles and one frame. Main thread only.
///
///     CGameMenu* shop = CGameMenu::Create(parent);
///     CMenuWindow* list = shop->Build({.title = "+Shop", .x = 4, .y = 4, .width = 10, .rows = 8}, OnShopEvent);
///     list->AddItem({.text = "Herb", .value = herb_id});
///     shop->Focus();
///
/// `GameMenuList` owns it until `DestroyGameMenu` (see menu_tree.h). A `Ref` keeps only the object, without windows.
class CGameMenu final : public RefCounted {
 public:
  /// It becomes the parent's child, and its windows will be modal.
  static CGameMenu* Create(CGameMenu* parent = nullptr);

  /// Replaces its windows, and answers the first column's.
  CMenuWindow* Build(const GameMenuLayout& layout, GameMenuCallback callback = {});

  bool CallCallback(CMenuWindow& window, const MenuEvent& event);

  int32_t ColumnCount() const { return static_cast<int32_t>(columns_.size()); }
  int32_t CurrentColumn() const { return current_column_; }
  bool IsPaged() const { return paged_; }
  /// As given to `Build`.
  const GameMenuLayout& Layout() const { return layout_; }

  // These are null when there is no such window, or it is closed. A column of -1 means the current one.
  CMenuWindow* ColumnWindow(int32_t column = -1) const;
  CMenuWindow* TitleWindow(int32_t column = -1) const;
  CMenuWindow* BackgroundWindow() const;

  /// The open ones of all three kinds.
  std::vector<CMenuWindow*> Windows() const;
  bool HasColumn(const CMenuWindow* window) const;

  /// Shows that page alone if the menu is paged, and activates the column.
  void SetCurrentColumn(int32_t column);
  /// Sets or clears `menu_flag` bits of a column and its title.
  void SetColumnFlags(int32_t column, bool clear, uint32_t bits);
  /// Removes the highlight and activates the current column.
  void Focus();

  /// Marks one of its items by colour, in place of the one that was marked.
  void HighlightItem(const CMenuWindowItem& item);
  void Unhighlight();

  // An id is the `value` of an item. The first item that has it counts, column by column.
  CMenuWindowItem* FindItemById(intptr_t id) const;
  /// Answers the item's row.
  std::optional<int32_t> HighlightItemById(intptr_t id);
  void SetItemText(intptr_t id, std::string_view text);
  void MoveCursorToItem(intptr_t id);

  /// Replaces the title of a column.
  void SetWindowItemText(std::string_view text, int32_t column = -1);

  /// A box at the foot of the screen, which lives as long as the menu.
  void CreateInfoBox();
  void SetInfoText(std::string_view text);
  CBalloon* InfoBox() const { return info_box_.get(); }

  // A link to a menu that is destroyed becomes null.
  CGameMenu* parent = nullptr;
  CGameMenu* child = nullptr;
  CGameMenu* prev = nullptr;  ///< In its ring; see `LinkGameMenu`.
  CGameMenu* next = nullptr;

  std::string name;
  bool hold_to_repeat = false;      ///< A confirm repeats for as long as it is held.
  bool keeps_pointer_flag = false;  ///< It was built with `menu_flag::moved_by_keys`, which its windows do not get.
  double time = 0;                  ///< Seconds for which it has had the focus.
  PageTabs tabs;

  // Free for the owner.
  std::array<int32_t, 4> owner_data{};
  std::any owner_state;

 private:
  friend void DestroyGameMenu(CGameMenu* menu);
  friend bool GameMenuWindowCallback(CMenuWindow& window, const MenuEvent& event, CGameMenu* menu);

  struct Column {
    Ref<CMenuWindow> list;
    Ref<CMenuWindow> title;
    int32_t remembered_scroll = 0;
    int32_t remembered_row = -1;
  };

  struct ItemPlace {
    CMenuWindow* window;
    int32_t row;
  };

  CGameMenu() = default;
  ~CGameMenu() override = default;

  void Close();
  void DestroyWindows();
  void CreateWindows(const GameMenuPlan& plan);
  void ShowOnlyPage(int32_t page);
  const Column* FindColumn(int32_t column) const;
  std::optional<ItemPlace> Locate(intptr_t id) const;

  bool OnEvent(CMenuWindow& window, const MenuEvent& event);
  void RememberPosition();
  bool FollowPointer(const CMenuWindow& sender, math::Point pointer);
  bool OnPageKey();
  bool OnSideways(CMenuWindow& window, const MenuEvent& event);
  void EnterFromSide(int32_t column, int32_t row);
  void TurnToPage(int32_t page);
  void OnFrame(CMenuWindow& window);

  GameMenuLayout layout_;
  std::shared_ptr<const GameMenuCallback> callback_;
  std::vector<Column> columns_ = std::vector<Column>(1);
  Ref<CMenuWindow> background_;
  int32_t current_column_ = 0;
  bool paged_ = false;
  HeldConfirm held_confirm_;
  std::weak_ptr<CMenuWindowItem> highlighted_;
  uint32_t colour_before_highlight_ = 0;
  std::unique_ptr<CBalloon> info_box_;
};

/// What the columns of a menu tell: the tree's own behaviour first, and then the menu's callback. While the system menu
/// is the top process it answers true to everything, so that the windows are neither drawn nor driven.
bool GameMenuWindowCallback(CMenuWindow& window, const MenuEvent& event, CGameMenu* menu);
