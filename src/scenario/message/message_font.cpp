/*
 * Keeps the player's choice of font and the fonts that each slot makes from it. The choice itself
 * carries no height; CreateMessageFont fills in the current line height. Slot, text and ruby fonts
 * are made on demand and kept in the current slot, and a text font is made only where its
 * description looks different from the slot font. Loading a new choice rebuilds the slot fonts of
 * both slots.
 */
#include "scenario/message/message_font.h"

#include <tuple>
#include <utility>

#include "base/settings/font_offset.h"
#include "base/settings/registry.h"
#include "device/graphics/application.h"
#include "scenario/message/metrics.h"
#include "scenario/message/slot.h"

namespace {

/// Below this height, the strokes of plain type are too faint to read.
constexpr int smallest_plain_ruby = 10;

SFontDesc& ChosenFont() {
  static SFontDesc font = DefaultMessageFont();
  return font;
}

SFontDesc ReadMessageFont() {
  auto stored = ReadRegistryRecord<platform::LogFont>(RegistryHive::Product, main_section, "MessageFont");
  if (!stored) return DefaultMessageFont();
  // A stored size would override the line height, which CreateMessageFont puts in only where the
  // height is 0.
  stored->height = stored->width = 0;
  stored->set_face(std::string(stored->face()));  // It may lack its terminator.
  return {*stored, GetFontVerticalOffset(stored->face(), true), FontModeForWeight(stored->weight)};
}

int SlotFontHeight() { return CurrentSlot().slot_font ? CurrentSlot().slot_font->GetHeight() : MessageLineHeight(); }

auto LooksOf(const SFontDesc& description) {
  const platform::LogFont& font = description.log_font;
  // With a slot font 22 high, heights of 0 and 22 compare as equal. The result therefore depends
  // on which slot is current.
  return std::tuple(description.vertical_offset, description.flags, font.height != 0 ? font.height : SlotFontHeight(),
                    font.weight, font.italic, font.underline, font.strike_out, font.face());
}

}  // namespace

const SFontDesc& MessageFont() { return ChosenFont(); }

void LoadMessageFont() {
  ChosenFont() = ReadMessageFont();
  for (const SlotIndex index : {lower_slot, upper_slot}) {
    // RecreateSlotFont works on the current slot, so each is made current in turn.
    const ScopedSlot slot(index);
    RecreateSlotFont();
  }
}

void ResetMessageFont() { ChosenFont() = DefaultMessageFont(); }

uint32_t FontModeForWeight(int32_t weight) {
  const bool usual = weight == DefaultMessageFont().log_font.weight;
  return usual ? font_flag::automatic : font_flag::no_ascii_page | font_flag::proportional;
}

Ref<D3DFont> CreateMessageFont(SFontDesc description) {
  if (!D3D_Device()) return nullptr;
  if (description.log_font.height == 0) description.log_font.height = MessageLineHeight();
  auto [result, font] = D3D_CreateFont(description);
  return succeeded(result) ? std::move(font) : nullptr;
}

D3DFont* EnsureSlotFont() {
  Ref<D3DFont>& font = CurrentSlot().slot_font;
  if (!font) font = CreateMessageFont(MessageFont());
  return font.get();
}

void RecreateSlotFont() {
  WindowSlot& slot = CurrentSlot();
  if (Ref<D3DFont> font = CreateMessageFont(MessageFont())) slot.slot_font = std::move(font);
  // A created font describes itself with its real height. Without one, the message font's height
  // of 0 is copied and then replaced below.
  if (slot.default_font) slot.font = slot.slot_font ? slot.slot_font->GetDesc() : MessageFont();
  if (slot.font.log_font.height == 0) slot.font.log_font.height = MessageLineHeight();
}

D3DFont* EnsureTextFont() {
  WindowSlot& slot = CurrentSlot();
  D3DFont* slot_font = EnsureSlotFont();
  if (IsSameMessageFont(slot.font, MessageFont()) || IsSameMessageFont(slot.font, SlotFontDescription())) {
    return slot_font;
  }
  // The source description tells when a script has changed the font since text_font was made.
  // After a failed creation text_font stays null, so the next call tries again and the slot font
  // serves meanwhile.
  if (!slot.text_font || slot.text_font_source != slot.font) {
    slot.text_font = CreateMessageFont(slot.font);
    slot.text_font_source = slot.font;
  }
  return slot.text_font ? slot.text_font.get() : slot_font;
}

D3DFont* EnsureRubyFont() {
  Ref<D3DFont>& font = CurrentSlot().ruby_font;
  // A line height of 22 gives ruby of 88 / 9 = 9, which is bold; 23 gives 10, which is plain.
  const DefaultFontStyle style{.height = RubyHeight(), .bold = RubyHeight() < smallest_plain_ruby};
  if (!font) font = CreateMessageFont(InitLogFont(FontFamily::Gothic, style));
  return font.get();
}

const SFontDesc& SlotFontDescription() {
  const WindowSlot& slot = CurrentSlot();
  return slot.slot_font ? slot.slot_font->GetDesc() : slot.font;
}

bool IsSameMessageFont(const SFontDesc& a, const SFontDesc& b) { return LooksOf(a) == LooksOf(b); }
