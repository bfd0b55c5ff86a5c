/*
 * Shows four consecutive entries of the message list and moves a selection among them. ScrollBack
 * and ScrollForward turn a step into calls of Select, which refuses a row without an entry, and
 * ScrollBacklogTo, which clamps to the list. A new position goes through FillBacklogRows, which
 * refills the row pointers, caches their fonts, marks the snapshot stale and tells the scroll bar.
 */
#include "scenario/backlog/backlog_view.h"

#include <algorithm>
#include <utility>

#include "base/screen/screen.h"
#include "base/settings/volume.h"
#include "scenario/backlog/font_cache.h"
#include "scenario/hooks.h"
#include "scenario/message/fade.h"
#include "scenario/message/voice_list.h"
#include "scenario/voice/voice_player.h"
#include "scenario/voice/voice_settings.h"

namespace {

/// A page keeps one of its rows in sight.
constexpr int page_rows = BacklogView::row_count - 1;

/// Answers whether the first of them moved.
template <class Step>
bool StepByPage(Step step) {
  if (!step()) return false;
  for (int i = 1; i < page_rows; ++i) step();
  return true;
}

}  // namespace

// The member entries_ is declared before position_, so it is already bound when NewestPosition
// reads its size here.
BacklogView::BacklogView(const std::deque<CMessageEntry>& entries, bool at_oldest)
    : entries_(entries),
      position_(at_oldest ? 0 : NewestPosition()),
      snapshot_(D3D_CreateTexture(VirtualScreenRect.size(), TextureUsage::RenderTarget, gfx::Format::X8R8G8B8,
                                  Pool::Default)) {
  if (snapshot_) snapshot_->SetName("BACK MSG MESSAGE");
  FillBacklogRows();
  // Select refuses a row without an entry, so the rows have to be filled first.
  if (at_oldest) Select(FirstFilledRow());
}

math::Rect BacklogView::RowArea(int row) {
  const math::Size size{VirtualScreenRect.width(), VirtualScreenRect.height() / row_count};
  return math::Rect::at(VirtualScreenRect.origin() + math::Point{0, row * size.height}, size);
}

int BacklogView::NewestPosition() const { return std::max(static_cast<int>(entries_.size()) - row_count, 0); }

int BacklogView::FirstFilledRow() const { return std::max(row_count - static_cast<int>(entries_.size()), 0); }

void BacklogView::FillBacklogRows() {
  snapshot_valid_ = false;
  for (int row = FirstFilledRow(); row < row_count; ++row) {
    // With two entries the first filled row is 2, and rows 2 and 3 take entries 0 and 1. With ten
    // entries at position 6, rows 0 to 3 take entries 6 to 9.
    rows_[row] = &entries_[position_ + row - FirstFilledRow()];
    CacheFont(rows_[row]->font);
  }
  scroll_bar.Set(position_, NewestPosition());
}

bool BacklogView::Select(int row) {
  if (row < 0 || row >= row_count || !rows_[row]) return false;
  return std::exchange(selected_row_, row) != row;
}

bool BacklogView::ScrollBacklogTo(int position) {
  position = std::clamp(position, 0, NewestPosition());
  if (std::exchange(position_, position) == position) return false;
  FillBacklogRows();
  return true;
}

bool BacklogView::StepBack(BacklogStep step) {
  // The wheel tries the list first and falls through to the selection at position 0. Other steps
  // go the opposite way: from row 3, three of them reach row 0 and the fourth scrolls.
  if (step == BacklogStep::Wheel && ScrollBacklogTo(position_ - 1)) return true;
  return Select(selected_row_ - 1) || ScrollBacklogTo(position_ - 1);
}

bool BacklogView::StepForward(BacklogStep step) {
  if (step == BacklogStep::Wheel && ScrollBacklogTo(position_ + 1)) return true;
  return Select(selected_row_ + 1) || ScrollBacklogTo(position_ + 1);
}

bool BacklogView::ScrollBack(BacklogStep step) {
  // Trimming comes before the new rows cache their fonts, so the cache may exceed its limit until
  // the next scroll.
  TrimFontCache();
  if (step == BacklogStep::End) {
    ScrollBacklogTo(0);
    Select(FirstFilledRow());
    return true;
  }
  if (step != BacklogStep::Page) return StepBack(step);
  // From position 2 a page is clamped to 0. At 0 the scroll fails, and up to three single steps
  // move the selection instead.
  return ScrollBacklogTo(position_ - page_rows) || StepByPage([&] { return StepBack(step); });
}

bool BacklogView::ScrollForward(BacklogStep step) {
  TrimFontCache();
  if (step == BacklogStep::End) {
    // Kept in a variable so that the selection moves to the last row whether or not the list
    // scrolled.
    const bool scrolled = ScrollBacklogTo(NewestPosition());
    return Select(row_count - 1) || scrolled;
  }
  if (step != BacklogStep::Page) return StepForward(step);
  return ScrollBacklogTo(position_ + page_rows) || StepByPage([&] { return StepForward(step); });
}

double BacklogView::Opacity() const {
  // With a quarter of the time left, an opening view has an opacity of 0.75 and a closing one
  // 0.25.
  const double left = std::clamp(fade / window_fade_seconds, 0.0, 1.0);
  return open ? 1 - left : left;
}

bool BacklogView::RowHasPlayableVoice(int row) const {
  if (!open || IsOverlayMenuOpenHook() || GetVoiceLevel() <= 0 || !rows_[row]) return false;
  return std::ranges::any_of(rows_[row]->voices,
                             [](const std::string& voice) { return GetVoiceVolume(voice, false) > 0; });
}

void BacklogView::PlayRowVoices(int row) const {
  if (!RowHasPlayableVoice(row)) return;
  bool started = false;
  // The operator |= does not short-circuit, so each voice is started even after one has succeeded.
  for (const std::string& voice : rows_[row]->voices) started |= PlayVoice(voice);
  if (started) VoiceList.cut = true;
}
