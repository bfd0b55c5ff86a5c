#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "battle/grid/cursor_store.h"
#include "battle/grid/input_append.h"
#include "platform/host/input_devices.h"
#include "vlib/node/inputter.h"
#include "world/core/cursor_arbiter.h"
#include "world/input/gestures.h"

namespace velmo::grid {

/// Reports a confirmed cell: a click on a cell (pressed and released on the same one), or Return, numeric-pad Enter or
/// the pad's first button on the shown cursor. A right click during a press cancels it. Only the newest selector that
/// lives takes input; an older one loses its pending press. Main thread only.
///
///     const auto selector = grid::grid_selector(battle, inputters, store, {},
///         [&](grid_i cell, device_t) { choose(cell); }, [&](device_t) { back(); return true; });
class grid_selector_t final : public inputter::node_t {
 public:
  enum class device_t : int32_t { mouse = 0, keyboard = 1, pad = 2 };

  using accept_t = std::function<bool(grid_i, device_t)>;
  using select_t = std::function<void(grid_i, device_t)>;
  using cancel_t = std::function<bool(device_t)>;

  /// The cursor shape over a cell that a click would select.
  static constexpr CSRTYPE pointing_cursor = 2;
  static constexpr int32_t pointing_cursor_key = 0;

  grid_selector_t(core::core_t& owner, input_append_t& picks, const std::shared_ptr<cursor_store_t>& store,
                  accept_t accept, select_t select, cancel_t cancel);

  void input(core::step_input_t& step) override;

  /// Drops the pending press.
  void clear();
  /// Drops the pending press of every selector.
  static void clear_all();

  bool enabled = true;

 private:
  struct press_t {
    grid_i cell;
    std::shared_ptr<CSRTYPE> cursor_request;
    std::shared_ptr<void> mute_token;  ///< While the pointer has strayed from the pressed cell.
  };

  bool is_active();
  void cancel_press(core::step_input_t& step);
  void on_click(core::step_input_t& step, const inputter::dnd_t::event_t& event);
  /// While the button is held: away from the pressed cell the cursor is muted and the pointer shape goes.
  void follow_press();
  void confirm_by_button(const core::step_input_t& step);
  void hover(const core::step_input_t& step);
  grid_i selection_cell(device_t device);
  grid_i mouse_cell();
  std::shared_ptr<cursor_store_t> shown_store() const;
  bool accepts(grid_i cell, device_t device) const;

  core::core_t* owner_;
  input_append_t* picks_;
  std::weak_ptr<cursor_store_t> store_;
  accept_t accept_;
  select_t select_;
  cancel_t cancel_;
  inputter::click_t click_{this, mouse_button::left};
  std::optional<press_t> press_;
  bool hovering_ = false;
  /// No confirming key or button has been down since the selector was made, or it has been let go: the press that
  /// chose a menu's entry does not also choose the cell that the entry asks for.
  bool armed_;
  std::shared_ptr<CSRTYPE> hover_request_;
};

/// A new selector in the owner's input list; it becomes the active one.
std::shared_ptr<grid_selector_t> grid_selector(core::core_t& owner, input_append_t& picks,
                                               const std::shared_ptr<cursor_store_t>& store,
                                               grid_selector_t::accept_t accept, grid_selector_t::select_t select,
                                               grid_selector_t::cancel_t cancel);

}  // namespace velmo::grid
