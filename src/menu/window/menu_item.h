#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/image/argb.h"
#include "platform/math/rect.h"

namespace item_flag {

constexpr uint32_t no_highlight = 0x2;
constexpr uint32_t centred = 0x4;
constexpr uint32_t disabled = 0x8;          ///< The cursor and the pointer pass it over.
constexpr uint32_t not_confirmable = 0x10;  ///< The cursor may rest on it.
constexpr uint32_t right_aligned = 0x20;

}  // namespace item_flag

/// One row of a menu window: `window->AddItem({.text = "Buy", .value = buy_id});`
struct CMenuWindowItem {
  uint32_t flags = 0;
  std::string text{};  ///< With font mark-up; "\n" separates lines.
  uint32_t color = argb::white;
  std::string help{};  ///< Shown in a balloon when the cursor rests on the row.
  intptr_t value = 0;  ///< The owner's: an id, or a pointer.
  math::Rect rect{};   ///< The width of the text and the row height, as they were when the row was added.

  void SetText(std::string_view new_text) { text = new_text; }

  bool IsDisabled() const { return flags & item_flag::disabled; }
  bool IsConfirmable() const { return !(flags & (item_flag::disabled | item_flag::not_confirmable)); }
};
