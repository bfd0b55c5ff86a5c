/*
 * Draws the backlog over the story screen, with one opacity for all its parts so that it can fade.
 * `BacklogView::Draw` renders the veil and the rows' text once into a snapshot, on top of a copy
 * of the screen, and afterwards only draws that snapshot. If none can be made, it draws veil and
 * rows directly in each frame. Highlight, scroll bar and voice marks stay outside the snapshot, so
 * they can change without a new one. `DrawBacklog` is the way in.
 */
#include <string>

#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/state/drawing_states.h"
#include "platform/gfx/scoped.h"
#include "platform/text/sjis.h"
#include "scenario/backlog/backlog.h"
#include "scenario/backlog/backlog_view.h"
#include "scenario/backlog/font_cache.h"
#include "scenario/message/frame.h"
#include "scenario/message/message_font.h"
#include "scenario/message/metrics.h"
#include "scenario/message/name_table.h"
#include "scenario/message/text/line_layout.h"
#include "scenario/message/text/text_planes.h"

namespace {

constexpr uint8_t opaque = 255;
constexpr uint32_t veil_colour = 0x80000000;
constexpr uint32_t highlight_colour = 0xC00000A0;
constexpr uint32_t outline_colour = 0x101010;
constexpr uint32_t voice_glyph_colour = 0xFFFFFF00;

constexpr int lines_in_row = 4;
constexpr int gap_below_name = 4;
constexpr math::Vector2 shadow_offset[] = {{text_shadow_distance, text_shadow_distance}};

// Scales the alpha the colour already has: the veil's 128 at an opacity of 0.5 becomes 64.
uint32_t Faded(uint32_t colour, double opacity) {
  return argb::with_alpha(colour, math::saturate<uint8_t>(argb::alpha(colour) * opacity));
}

// A line height of 20 gives a pitch of 26; the fraction is cut off.
int RowLinePitch() { return math::truncate(1.3 * MessageLineHeight()); }

/// Where a row's name line starts.
math::Point RowOrigin(int row) {
  const math::Rect area = BacklogView::RowArea(row);
  // Centres a block of the default columns by four lines in the row. With a pitch of 26, a row 150
  // high leaves (150 - 104) / 2 = 23 above it.
  return area.origin() + math::Point{(area.width() - default_text_columns * MessageLineHeight()) / 2,
                                     (area.height() - lines_in_row * RowLinePitch()) / 2};
}

// The returned painter works from back to front: shadow, outline, then the coloured glyphs. It
// holds its own copy of the alpha, so it may outlive this call.
GlyphPainter RowPainter(uint8_t alpha) {
  return [alpha](GlyphRun run) {
    DrawSilhouette(run, shadow_offset, argb::with_alpha(outline_colour, alpha));
    // The outline's copies overlap and add up, so its alpha falls faster than that of the glyphs:
    // 128 becomes 128 * 128 / 255 = 64, while 255 stays 255.
    DrawSilhouette(run, outline_offsets, argb::with_alpha(outline_colour, alpha * alpha / opaque));
    run.colour = argb::with_alpha(run.colour, alpha);
    return DrawColoured(run);
  };
}

void DrawName(const std::string& speaker, math::Point origin, D3DFont& font, uint8_t alpha) {
  const NameRecord& record = GetNameRecord(speaker);
  origin.x += record.Offset();
  LayoutLine({font, record.colour, RowPainter(alpha)},
             {.text = record.Format(speaker), .origin = origin, .heeds_line_breaks = false});
}

void DrawTexts(const std::vector<std::string>& texts, math::Point origin, D3DFont& font, uint8_t alpha) {
  const LineStyle style{font, argb::white, RowPainter(alpha)};
  LineRequest request{.origin = origin};
  for (const std::string& text : texts) {
    request.text = text;
    // An empty text still takes up one line. A longer one is laid out again from its rest until
    // nothing is left.
    for (bool first = true; first || !request.text.empty(); first = false) {
      const LaidOutLine line = LayoutTextLine(style, request, first);
      request.text = line.rest;
      // The request outlives both loops, so a colour still running at the end of a line carries on
      // into the next line and the next text.
      request.running_colour = line.running_colour;
      // A font taller than the message line widens the step by the difference: height 30, line
      // height 24 and pitch 31 give 37.
      request.origin.y += font.GetHeight() - MessageLineHeight() + RowLinePitch();
      ++request.number;
    }
  }
}

std::unique_ptr<ISprite> CreateVoiceIcon(math::Point position) {
  auto icon = ISprite::Create("voice");
  if (!icon) return nullptr;
  icon->SetAnimation("VOICE", sprite_flag::playing | sprite_flag::looping);
  icon->position = {static_cast<float>(position.x), static_cast<float>(position.y), 0};
  ScaleSpriteToScreen(*icon);
  return icon;
}

/// The snapshot's colour replaces the screen's, and only the screen's alpha takes the page alpha.
constexpr gfx::Blend snapshot_blend{.enabled = true,
                                    .color = {gfx::BlendFactor::One, gfx::BlendFactor::Zero},
                                    .separate_alpha = true,
                                    .alpha = {gfx::BlendFactor::SrcColor, gfx::BlendFactor::InvSrcColor}};

}  // namespace

void BacklogView::DrawBacklogRows(math::Point corner, uint8_t alpha) const {
  D3DFont* slot_font = EnsureSlotFont();
  for (int row = 0; slot_font && row < row_count; ++row) {
    const CMessageEntry* entry = rows_[row];
    if (!entry) continue;
    // Row positions are in screen coordinates. `corner` says where the virtual screen's origin
    // falls on the target: zero in the snapshot, the rectangle's own origin on the screen.
    math::Point origin = RowOrigin(row) - VirtualScreenRect.origin() + corner;
    if (!entry->name.empty()) DrawName(entry->name, origin, *slot_font, alpha);

    // The name's line is kept free even without a name, so that the texts of all rows line up.
    origin.y += ScaledLength(gap_below_name) + RowLinePitch();
    // If the entry's own font is not in the cache, the slot's font stands in for it.
    D3DFont* own_font = FindCachedFont(entry->font);
    DrawTexts(entry->texts, origin, own_font ? *own_font : *slot_font, alpha);
  }
}

void BacklogView::TakeSnapshot() {
  gfx::Device* device = D3D_Device();
  if (!device || !snapshot_ || !snapshot_->Texture()) return;
  const math::Rect whole = math::Rect::at({}, VirtualScreenRect.size());
  // This has to happen before anything of the backlog is drawn in the frame, or the copy would
  // contain it.
  snapshot_valid_ = succeeded(device->copy(*device->back_buffer(), VirtualScreenRect, *snapshot_->Texture(), whole));
  if (!snapshot_valid_) return device->clear({.color = argb::black});

  // From here to the end of the function, drawing goes to the snapshot. It is painted at full
  // opacity because the fade is applied when the snapshot itself is drawn.
  const TextTarget target(*snapshot_);
  D3D_ColorFillRect(whole, veil_colour);
  DrawBacklogRows({}, opaque);
}

void BacklogView::DrawVoiceMark(int row, uint8_t alpha) {
  std::unique_ptr<ISprite>& icon = voice_icons_[row];
  // After scrolling, the row may show an entry without a playable voice, so its icon is dropped.
  if (!RowHasPlayableVoice(row)) return icon.reset();

  const math::Point line = RowOrigin(row) + math::Point{0, RowLinePitch()};
  if (!icon && SpriteFileExists("voice")) icon = CreateVoiceIcon(line - math::Point{MessageLineHeight(), 0});
  if (icon) {
    icon->colour = argb::with_alpha(argb::white, alpha);
    // The icon is kept for later frames. Where none can be had, a note glyph is painted further to
    // the left instead.
    icon->Draw();
  } else if (D3DFont* font = EnsureSlotFont()) {
    RowPainter(alpha)({line - math::Point{3 * MessageLineHeight(), 0}, *font, voice_glyph_colour, "♪"_sjis});
  }
}

void BacklogView::Draw() {
  using namespace velmo::graphic;
  const flat_state_t flat;
  const double opacity = Opacity();
  const auto alpha = math::saturate<uint8_t>(opacity * opaque);

  if (!snapshot_valid_) TakeSnapshot();
  if (snapshot_valid_) {
    const gfx::Scoped blend(D3D_State().blend, snapshot_blend);
    snapshot_->Draw(VirtualScreenRect, {}, argb::with_alpha(argb::white, alpha));
  } else {
    // Without a snapshot, the fade has to go into each colour.
    D3D_ColorFillRect({}, Faded(veil_colour, opacity));
    DrawBacklogRows(VirtualScreenRect.origin(), alpha);
  }
  // A selected row without an entry gets no highlight.
  if (rows_[selected_row_]) {
    const scoped_blend_t additive(blend_index::additive);
    D3D_ColorFillRect(RowArea(selected_row_), Faded(highlight_colour, opacity));
  }
  scroll_bar.Draw(alpha);
  for (int row = 0; row < row_count; ++row) DrawVoiceMark(row, alpha);
}

void DrawBacklog() {
  CMessageWindow& window = GetMessageWindow();
  // Dropping comes first, so a view whose fade has run out is not drawn once more.
  window.DropFadedView();
  if (window.View()) window.View()->Draw();
}
