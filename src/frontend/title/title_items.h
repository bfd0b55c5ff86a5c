#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "platform/math/rect.h"

// The items of the title screen, as the title script adds them from layout data files. See docs/formats/title.md.

struct TitleItem {
  int32_t value = 0;  ///< What a pick stores in "Result".
  math::Rect rect;    ///< On the virtual screen of 1024 x 576.
  std::string label;  ///< Drawn when there is no picture.
  std::string lock;   ///< The extras flag that makes it available; empty for always.
  int32_t balloon = -1;
  uint32_t colour = 0;
  Ref<D3DTexture> image;
  Ref<D3DTexture> hover_image;

  bool IsAvailable() const;
};

/// The pointer's part in the title: the item under it, the one pressed, and so on. Each is -1 when unset.
enum TitleMouse : size_t {
  title_mouse_hover,
  title_mouse_pressed,
  title_mouse_previous_hover,
  title_mouse_balloon,
  title_mouse_clicked,
  title_mouse_count,
};

struct TitleData {
  std::vector<TitleItem> items;
  size_t count_at_begin = 0;   ///< As `BeginAddTitleItem` found it.
  std::vector<size_t> places;  ///< The items that the cursor visits, in order of reading.
  int32_t cursor = 0;          ///< Into `places`.
  std::array<int32_t, title_mouse_count> mouse{-1, -1, -1, -1, -1};
  std::optional<int32_t> pending_choice;  ///< An entry of an extras menu, not yet acted on.
  bool cancelled = false;                 ///< An extras menu was cancelled.
  bool exit_requested = false;
  double input_delay = 0;  ///< Seconds in which keys and left clicks count for nothing.

  void ResetMouse() { mouse.fill(-1); }
};

/// Made by `InitTitle`; null before.
inline std::unique_ptr<TitleData> TitleScreen;

/// Without a number the text as it is. With one, a printf format that may hold one integer directive, which takes the
/// number, and "%%"; any other "%" stays as it is. Either is cut to what a field of 264 bytes holds.
std::string FormatTitleText(std::string_view format, std::optional<int32_t> number);

/// Adds the items of the layout data file and, if it exists, of the extra data file. False when the layout has none.
bool AddTitleItems(std::string_view layout, std::string_view extra);

/// Drops the items that were there at `BeginAddTitleItem`, and places the cursor anew.
void EndAddTitleItems();

/// The item under a point of the back buffer, or -1.
int32_t TitleItemAt(math::Point point);
