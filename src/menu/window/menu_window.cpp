/*
 * Creates menu windows, closes them, passes the focus between them and works out where they lie.
 * The list of open windows decides whether a window may still talk to its owner, and
 * ActiveMenuWindow names the one with the focus. Callbacks can change both, so the code holds a
 * Ref across them and asks IsOpen again before it goes on. A new position, size or frame image
 * shows in the rectangles only after Layout.
 */
#include "menu/window/menu_window.h"

#include <algorithm>
#include <utility>

#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "menu/frame/metrics.h"
#include "menu/window/controls.h"
#include "menu/window/cursor_timers.h"
#include "menu/window/window_input.h"
#include "menu/window/window_list.h"

namespace {

uint64_t last_serial = 0;

/// Where a list starts along one axis. If it cannot fit with its frame, its near edge stays on the screen.
int32_t PlaceList(int32_t requested, int32_t extent, int32_t edge, int32_t back_buffer, int32_t screen) {
  // With a back buffer 800 wide, a list of 200 starts at 300. On a screen of 640 with an edge of
  // 16, a requested 500 becomes 424, so that the far edge ends at 640.
  const int32_t start = requested == menu_automatic ? (back_buffer - extent) / 2 : requested;
  return std::max(std::min(start, screen - extent - edge), edge);
}

// Searches from the back, where CreateMenuWindow appends, and passes over windows without rows.
CMenuWindow* NewestFocusable(const CMenuWindow* excepted) {
  for (size_t i = MenuWindowList.size(); i-- > 0;) {
    CMenuWindow* window = MenuWindowList[i].get();
    if (window != excepted && window->ItemCount() > 0 && !(window->flags & menu_flag::no_focus)) return window;
  }
  return nullptr;
}

}  // namespace

CMenuWindow* CreateMenuWindow(MenuWindowDesc desc) {
  const auto window = Ref<CMenuWindow>::Adopt(new CMenuWindow(std::move(desc)));
  // The window enters the list before Init, because CallCallback is silent for a window that is
  // not open. On refusal Destroy takes it out again, and does nothing if the callback has already
  // closed it.
  MenuWindowList.push_back(window);
  if (window->Init()) return window.get();
  window->Destroy();
  return nullptr;
}

CMenuWindow::CMenuWindow(MenuWindowDesc desc)
    : flags(desc.flags | menu_flag::anchor_pointer),
      position(desc.position),
      size(desc.size),
      row_height(desc.row_height),
      callback_(std::move(desc.callback)),
      serial_(++last_serial) {}

bool CMenuWindow::Init() {
  if (!(flags & (menu_flag::no_input_block | menu_flag::no_cursor))) BlockMenuInput();
  // This Layout lets the owner read the rectangles during Create; the second one follows the
  // default frames, whose borders may differ. A font set during Create gives way to the default
  // one.
  Layout();
  if (CallCallback(MenuCode::Create) || !IsOpen()) return false;
  if (MenuWindowDefaultFrames.background) frames_ = MenuWindowDefaultFrames;
  SetFont(DefaultMenuWindowFont);
  Layout();
  return true;
}

void CMenuWindow::Destroy() {
  const Ref<CMenuWindow> alive(this);
  // Leaving the list first makes a nested Destroy return here. It is also why the callback is then
  // called directly: CallCallback would refuse a closed window.
  if (std::erase(MenuWindowList, alive) == 0) return;
  if (callback_) callback_(*this, {.code = MenuCode::Destroy});
  frames_ = {};
  font_ = nullptr;
  items_.clear();
  ReleaseFocus();
}

bool CMenuWindow::IsOpen() const { return IsMenuWindowOpen(this); }

bool CMenuWindow::CallCallback(const MenuEvent& event) {
  const Ref<CMenuWindow> alive(this);
  return callback_ && IsOpen() && callback_(*this, event);
}

void CMenuWindow::Activate() {
  if (ActiveMenuWindow == this || !IsOpen()) return;
  const Ref<CMenuWindow> alive(this);
  if (const Ref<CMenuWindow> previous{ActiveMenuWindow}) {
    const bool handled = previous->CallCallback({.code = MenuCode::LoseFocus, .successor = this});
    if (!handled) previous->CallCallback(MenuCode::CursorMoved, -1);
    // The previous owner may have closed this window on losing the focus.
    if (!IsOpen()) return;
  }
  ActiveMenuWindow = this;
  if (!CallCallback(MenuCode::GainFocus, current)) CallCallback(MenuCode::CursorMoved, current);
  ResetMenuCursorTimers();
  flags |= menu_flag::anchor_pointer;
  wheel = menu_controls::WheelRest();
}

void CMenuWindow::ReleaseFocus() {
  if (ActiveMenuWindow != this) return;
  wheel = menu_controls::WheelRest();
  // Cleared before the successor is activated, so Activate finds no previous window and sends this
  // one no LoseFocus.
  ActiveMenuWindow = nullptr;
  if (CMenuWindow* successor = NewestFocusable(this)) successor->Activate();
  ResetMenuCursorTimers();
}

void CMenuWindow::SetFrames(std::optional<std::string_view> path) {
  frames_ = path ? MenuWindowFrames::Load(*path) : MenuWindowFrames{};
  Layout();
}

void CMenuWindow::SetFont(const SFontDesc& desc) {
  font_desc_ = desc;
  font_ = nullptr;
  GetFont();
}

D3DFont* CMenuWindow::GetFont() {
  if (!font_) {
    auto [result, font] = D3D_CreateFont(font_desc_);
    if (succeeded(result)) font_ = std::move(font);
  }
  return font_.get();
}

math::Size CMenuWindow::ListSize() const {
  return {size.width == menu_automatic ? content_size_.width : size.width,
          size.height == menu_automatic ? content_size_.height : size.height};
}

int32_t CMenuWindow::MaxScroll() const { return std::max(0, content_size_.height - ListSize().height); }

void CMenuWindow::Layout() {
  borders_ = frames_.Borders(GetMenuWindowMetrics());
  const math::Size list = ListSize();
  const math::Size edge = borders_.edge;
  const math::Rect back_buffer = D3D_BackBufferRect();
  const math::Point origin{PlaceList(position.x, list.width, edge.width, back_buffer.width(), ScreenWidth),
                           PlaceList(position.y, list.height, edge.height, back_buffer.height(), ScreenHeight)};
  list_rect_ = math::Rect::at(origin, list);
  outer_rect_ = {list_rect_.left - edge.width, list_rect_.top - edge.height, list_rect_.right + edge.width,
                 list_rect_.bottom + edge.height};
}
