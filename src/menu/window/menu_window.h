#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/font/font.h"
#include "device/font/font_desc.h"
#include "menu/frame/window_frames.h"
#include "menu/window/menu_event.h"
#include "menu/window/menu_item.h"
#include "platform/image/argb.h"
#include "platform/math/rect.h"

namespace menu_flag {

constexpr uint32_t drawn = 0x1;   ///< In this frame.
constexpr uint32_t frozen = 0x2;  ///< No cursor and no scroll parts; the pointer and the automatic focus pass it over.
constexpr uint32_t suspended = 0x4;       ///< Not drawn, and not given the focus automatically.
constexpr uint32_t free_scrolling = 0x8;  ///< By pixels rather than by rows.
constexpr uint32_t no_arrows = 0x10;
constexpr uint32_t no_thumb = 0x20;
constexpr uint32_t wrap = 0x40;
constexpr uint32_t modal = 0x80;  ///< Keeps the focus against the pointer.
constexpr uint32_t no_frame = 0x100;
constexpr uint32_t no_background = 0x200;
constexpr uint32_t anchor_pointer = 0x400;    ///< The next draw leads the pointer to the cursor row.
constexpr uint32_t no_input_block = 0x800;    ///< Keys that are down at its creation are not waited out.
constexpr uint32_t pointer_follows = 0x1000;  ///< The pointer jumps to the cursor row whenever the cursor moves.
constexpr uint32_t moved_by_keys = 0x2000;    ///< The same, once.
constexpr uint32_t paging_keys = 0x4000;      ///< Up and Down go past the visible rows. Needs a list height.
constexpr uint32_t hidden = 0x8000;           ///< Not drawn, and neither confirmed nor cancelled.

constexpr uint32_t no_cursor = frozen | hidden;
constexpr uint32_t no_focus = frozen | suspended | hidden;
constexpr uint32_t pointer_jumps = pointer_follows | moved_by_keys;

}  // namespace menu_flag

/// For a position, centred on the back buffer; for a size, that of the items.
inline constexpr int32_t menu_automatic = std::numeric_limits<int32_t>::min();

/// What new windows start with.
inline platform::LogFont DefaultMenuWindowFont = InitLogFont(FontFamily::Gothic, {.height = 20, .bold = true}).log_font;

struct MenuWindowDesc {
  math::Point position{menu_automatic, menu_automatic};  ///< Of the list; the frame lies around it.
  math::Size size{menu_automatic, menu_automatic};
  int32_t row_height = 0;
  uint32_t flags = 0;
  MenuWindowCallback callback{};
};

/// Null when the callback refuses.
CMenuWindow* CreateMenuWindow(MenuWindowDesc desc);

/// A framed list of text rows with a cursor, which tells its owner all that happens. Main thread only.
///
///     CMenuWindow* window = CreateMenuWindow({.row_height = 24, .callback = OnChoice});
///     window->AddItem({.text = "Yes"});
///     window->Activate();
///
/// The list of open windows owns it until `Destroy`. A `Ref` keeps only the object, which is then closed, empty and
/// silent; so does every call into the callback.
class CMenuWindow final : public RefCounted {
 public:
  struct ScrollParts {
    math::Rect up_arrow, down_arrow, thumb;

    bool Contain(math::Point p) const { return up_arrow.contains(p) || down_arrow.contains(p) || thumb.contains(p); }
  };

  /// Tells the owner, and passes the focus on.
  void Destroy();
  bool IsOpen() const;

  bool CallCallback(const MenuEvent& event);
  bool CallCallback(MenuCode code, int32_t value = 0) { return CallCallback({.code = code, .value = value}); }

  /// The index of the new row, or -1 when it cannot be measured. An item of several lines raises the row height.
  int32_t AddItem(CMenuWindowItem item);
  void ClearItems();
  int32_t ItemCount() const { return static_cast<int32_t>(items_.size()); }
  const std::vector<std::shared_ptr<CMenuWindowItem>>& Items() const { return items_; }

  /// A negative index means the current row. Throws `std::out_of_range` when there is no such row.
  CMenuWindowItem& GetItem(int32_t index = -1) const;
  /// Null when there is no such row.
  CMenuWindowItem* FindItem(int32_t index) const;
  bool IsRowDisabled(int32_t index) const;
  /// What shows of a row on the screen; nothing beyond the last. A negative index means the current row.
  std::optional<math::Rect> GetItemRect(int32_t index = -1) const;

  /// Skips disabled rows and scrolls the cursor into view. False when the window is frozen or hidden.
  bool MoveCursor(int32_t delta);
  bool MoveCursorTo(int32_t row) { return MoveCursor(row - current); }

  void Activate();
  /// If it has the focus, gives it to the newest other window that can take it.
  void ReleaseFocus();

  /// Images as for `MenuWindowFrames::Load`, or none.
  void SetFrames(std::optional<std::string_view> path);
  void SetFont(const platform::LogFont& log_font) { SetFont(SFontDesc{.log_font = log_font}); }
  void SetFont(const SFontDesc& desc);
  /// Null when it cannot be made.
  D3DFont* GetFont();

  /// Call it after changing `position` or `size`.
  void Layout();
  void Draw();

  const MenuWindowFrames& Frames() const { return frames_; }
  const MenuBorders& Borders() const { return borders_; }
  const math::Rect& ListRect() const { return list_rect_; }
  const math::Rect& OuterRect() const { return outer_rect_; }
  /// The widest text, and the height of all rows.
  math::Size ContentSize() const { return content_size_; }
  /// `size`, with the content's where it is automatic.
  math::Size ListSize() const;
  int32_t MaxLines() const { return max_lines_; }
  int32_t MaxScroll() const;
  int32_t RowsIn(int32_t pixels) const { return row_height > 0 ? pixels / row_height : 0; }
  int32_t VisibleRows() const { return RowsIn(list_rect_.height()); }

  /// Rises with every window that is created.
  uint64_t Serial() const { return serial_; }

  uint32_t flags;
  math::Point position;
  math::Size size;
  int32_t row_height;
  int32_t current = 0;     ///< The cursor row. It may be -1.
  int32_t scroll = 0;      ///< In pixels.
  int32_t level = 0;       ///< The pointer moves the focus only to windows of the active one's level or higher.
  int32_t draw_group = 0;  ///< The windows of one positive group share a depth.
  uint32_t frameColor = argb::white;
  math::Point up_arrow_shift;
  math::Point down_arrow_shift;
  ScrollParts scroll_parts;  ///< Where they were drawn last.
  double step = 0;           ///< The frame's time, during `MenuCode::Frame`.
  int32_t wheel = 0;         ///< Movement that has not made a step yet.

 private:
  friend CMenuWindow* CreateMenuWindow(MenuWindowDesc desc);

  explicit CMenuWindow(MenuWindowDesc desc);
  ~CMenuWindow() override = default;

  bool Init();
  bool Measure(CMenuWindowItem& item);
  int32_t RowAfterMove(int32_t delta) const;
  void ScrollToCursor();

  const MenuWindowCallback callback_;
  const uint64_t serial_;
  MenuWindowFrames frames_;
  MenuBorders borders_;
  SFontDesc font_desc_{.log_font = DefaultMenuWindowFont};
  Ref<D3DFont> font_;
  std::vector<std::shared_ptr<CMenuWindowItem>> items_;
  math::Size content_size_;
  int32_t max_lines_ = 1;
  math::Rect list_rect_;
  math::Rect outer_rect_;
};
