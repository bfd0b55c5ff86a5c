#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/font/font.h"
#include "menu/menu2/colours.h"
#include "menu/menu2/grid/clip_guard.h"
#include "menu/menu2/widget/draw_state.h"
#include "platform/math/vector.h"

namespace menu2 {

class CMenu2;

struct GridT {
  int32_t col = 0;
  int32_t row = 0;

  bool operator==(const GridT&) const = default;
};

/// The column of the rows' headers, and the row of the columns' headers.
inline constexpr int32_t header_index = -1;

/// The other bits are the owner's.
namespace cell_flag {

constexpr uint32_t hide_cursor = 0x2;
constexpr uint32_t unselectable = 0x8;  ///< The cursor passes over it.
constexpr uint32_t no_decide = 0x10;    ///< Deciding on it reports no cell.
constexpr uint32_t no_cancel = 0x20;    ///< Cancelling on it reports no cell.
constexpr uint32_t no_click = 0x100;

// Without these a label lies at the left, halfway down.
constexpr uint32_t align_centre = 0x10000;
constexpr uint32_t align_right = 0x20000;
constexpr uint32_t align_top = 0x100000;
constexpr uint32_t align_bottom = 0x200000;
constexpr uint32_t alignment = align_centre | align_right | align_top | align_bottom;

}  // namespace cell_flag

/// One cell of a grid menu.
class CMenu2Item {
 public:
  struct SDrawParam {
    D3DFont* font;
    const CMenu2Item* item;
    DrawState state;
    GridT cell;  ///< Counted from the first visible one.
    float x, y, w, h;
    CClipGuard* clip;
  };

  struct SBalloonParam {
    const CMenu2Item* item;
    DrawState state;
    float x, y, w, h;
  };

  /// Draws the label in the item's colour.
  struct CDefaultDraw {
    void operator()(const CMenu2& menu, const SDrawParam& param) const;
  };

  /// Asks for a balloon with the item's text, if it has one.
  struct CDefaultBalloon {
    uint32_t operator()(const CMenu2& menu, const SBalloonParam& param) const;
  };

  CMenu2Item() = default;
  explicit CMenu2Item(std::string_view label, intptr_t value = 0, std::string_view balloon = {})
      : CMenu2Item(0, label, value, balloon) {}
  CMenu2Item(uint32_t flags, std::string_view label, intptr_t value = 0, std::string_view balloon = {})
      : label(label), balloonText(balloon), flags(flags), value(value) {}
  /// The colour is halved while the menu is inactive.
  CMenu2Item(uint32_t flags, std::string_view label, uint32_t colour, intptr_t value, std::string_view balloon = {});

  /// Draws the label of the cell's item, aligned in the cell. For a menu's own `drawItem`.
  static void DrawLabel(const SDrawParam& param, uint32_t colour, math::Vector2 offset = {});

  bool Has(uint32_t flag) const { return (flags & flag) != 0; }

  std::string label;  ///< May hold the mark-up of `D3DFont`.
  std::string balloonText;
  /// By `DrawState`.
  std::array<uint32_t, draw_state_count> colors{argb::white, argb::white, MakeColor(0x7F, 0x7F, 0x7F, 0xFF)};
  uint32_t flags = 0;
  intptr_t value = 0;     ///< The owner's: a number or a pointer.
  uint32_t revision = 1;  ///< Change it with the label or its alignment, so that the label is measured again.

 private:
  struct LayoutCache {
    uint32_t revision;
    const D3DFont* font;
    math::Vector2 cell;
    math::Vector2 offset;
  };

  math::Vector2 LabelOffset(const D3DFont& font, math::Vector2 cell) const;

  mutable std::optional<LayoutCache> layout_cache_;
};

struct Column {
  CMenu2Item header;  ///< The header row shows once any column's header has a label.
  std::vector<CMenu2Item> rows;
};

/// With its icons.
math::Vector2 MeasureLabel(const D3DFont& font, std::string_view label);

}  // namespace menu2
