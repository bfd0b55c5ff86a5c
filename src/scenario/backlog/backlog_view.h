#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "base/object/ref.h"
#include "device/graphics/resources/texture.h"
#include "device/sprite/sprite.h"
#include "menu/window/menu_window.h"
#include "scenario/backlog/scroll_bar.h"
#include "scenario/message/message_window.h"

enum class BacklogStep {
  Key,    ///< Moves the selection, and scrolls only at the edge.
  Wheel,  ///< Scrolls, and moves the selection only at the end. A click on an arrow is the same.
  Page,
  End,  ///< To the oldest or the newest message.
};

/// Four messages of the backlog, one of them selected. It lives from the opening until it has faded out.
class BacklogView {
 public:
  static constexpr int row_count = 4;

  /// The entries must outlive it.
  BacklogView(const std::deque<CMessageEntry>& entries, bool at_oldest);

  /// Null for an empty row. With fewer messages than rows, those are the top ones.
  const CMessageEntry* Row(int row) const { return rows_[row]; }
  int Position() const { return position_; }
  int SelectedRow() const { return selected_row_; }

  /// The band of the screen that a row takes.
  static math::Rect RowArea(int row);

  // Each of these answers whether something moved.
  bool Select(int row);
  bool ScrollBacklogTo(int position);
  bool ScrollBack(BacklogStep step);
  bool ScrollForward(BacklogStep step);

  bool RowHasPlayableVoice(int row) const;
  void PlayRowVoices(int row) const;

  /// From 0 to 1.
  double Opacity() const;
  void Draw();

  bool open = true;
  double fade = 0;  ///< Seconds that are left of fading in or out.
  BacklogScrollBar scroll_bar;
  BacklogScrollBar::Part held_part = BacklogScrollBar::Part::None;
  std::optional<math::Point> last_pointer;

  /// What the opening has put away.
  struct Covered {
    std::array<bool, 2> slots{};
    bool indicator = false;
    std::vector<Ref<CMenuWindow>> menus;
  } covered;

 private:
  int NewestPosition() const;
  int FirstFilledRow() const;
  void FillBacklogRows();
  bool StepBack(BacklogStep step);
  bool StepForward(BacklogStep step);

  void TakeSnapshot();
  void DrawBacklogRows(math::Point corner, uint8_t alpha) const;
  void DrawVoiceMark(int row, uint8_t alpha);

  const std::deque<CMessageEntry>& entries_;
  int position_ = 0;  ///< Of the oldest entry on show.
  int selected_row_ = row_count - 1;
  std::array<const CMessageEntry*, row_count> rows_{};
  std::array<std::unique_ptr<ISprite>, row_count> voice_icons_;

  /// The darkened scene with the rows on it, which is drawn anew only when they change.
  Ref<D3DTexture> snapshot_;
  bool snapshot_valid_ = false;
};
