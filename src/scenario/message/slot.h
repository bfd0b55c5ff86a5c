#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/object/ref.h"
#include "device/font/font.h"
#include "device/graphics/resources/plane.h"
#include "device/sprite/sprite.h"
#include "platform/gfx/scoped.h"
#include "platform/image/argb.h"
#include "platform/math/rect.h"
#include "scenario/message/message_font.h"
#include "script/state/system_flags.h"

enum class SlotState {
  Closed = 0,
  Remembered = 1,  ///< Hidden, and comes back with the other window while both are in use.
  Shown = 2,
};

/// Where the parts of a window lie. `LoadMessageFrame` works them out.
struct WindowPoints {
  static constexpr math::Point above_anchor{-1, -1};

  math::Point anchor;     ///< The window's left edge and its baseline.
  math::Point indicator;  ///< The mark at the end of a page.
  math::Point name;       ///< This and the next count x from the left of the virtual screen.
  math::Point text;
  math::Point back = above_anchor;  ///< The top left corner of the back image.
};

/// The text is drawn once into `texture`, its outline in the upper half and its colours in the lower. The shadow and
/// the mask darken the screen by the one, and the word plane adds the other.
struct TextPlanes {
  Ref<D3DTexture> texture;
  Ref<D3DPlane> shadow, mask, word;

  explicit operator bool() const { return static_cast<bool>(word); }
};

/// One of the two message windows. Its sprite, planes and fonts are made when they are first needed.
struct WindowSlot {
  static constexpr int no_page = -1;

  bool IsShown() const { return state == SlotState::Shown; }
  bool HasFaceOnRight() const { return face && face_on_right; }

  // Empty stands for "message" and "MsgBack.png", and "*" for none.
  std::string frame_name;
  std::string back_name;

  std::unique_ptr<ISprite> frame;
  WindowPoints points;
  bool name_centred = false;
  Ref<D3DPlane> back;
  TextPlanes planes;
  Ref<D3DPlane> face;
  bool face_on_right = false;

  Ref<D3DFont> slot_font;  ///< The player's message font at the line height.
  Ref<D3DFont> text_font;  ///< Made from `font`, where that differs.
  SFontDesc text_font_source;
  Ref<D3DFont> ruby_font;
  SFontDesc font = MessageFont();
  uint32_t text_colour = argb::white;
  bool default_font = true;  ///< `font` follows the player's choice of face.

  SlotState state = SlotState::Closed;
  std::vector<std::string> pending_texts;
  int line_counter = no_page;   ///< Text lines on the page.
  int text_height = 0;          ///< What they take together.
  uint32_t running_colour = 0;  ///< What the last tag on the page has set, or 0.
  std::string pending_name;     ///< "*" once it has been shown.
};

enum SlotIndex : int { lower_slot = 0, upper_slot = 1 };

std::array<WindowSlot, 2>& WindowSlots();

/// The slot that everything about messages works on. To work on the other for a while, use a `ScopedSlot`.
inline SlotIndex CurrentSlotIndex() { return SystemFlags.upper_window ? upper_slot : lower_slot; }
inline SlotIndex OtherSlotIndex() { return SystemFlags.upper_window ? lower_slot : upper_slot; }
inline WindowSlot& CurrentSlot() { return WindowSlots()[CurrentSlotIndex()]; }
inline WindowSlot& OtherSlot() { return WindowSlots()[OtherSlotIndex()]; }

class [[nodiscard]] ScopedSlot : gfx::Scoped<bool> {
 public:
  explicit ScopedSlot(SlotIndex index) : Scoped(SystemFlags.upper_window, index == upper_slot) {}
};

/// Releases its objects, and closes it with nothing left of what scripts set.
void ResetWindowSlot(WindowSlot& slot);
void ResetWindowSlots();
