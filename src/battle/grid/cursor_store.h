#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/grid/panels/panel_renderer.h"
#include "gamedata/grid/cell.h"
#include "vlib/node/advancer.h"

namespace velmo::core {
class core_t;
}

/// The cell that the player points at, and its display. Whoever wants the cursor seen holds the `show` token; a held
/// `mute` token hides it even then. The display follows at once, and again at the next frame after a token's last copy
/// is gone. Main thread only.
///
///     const auto store = pre_shared::make<grid::tmp_cursor_store_t>(battle, nullptr);
///     const std::shared_ptr<void> shown = store->show();
///     store->set({3, 4});
namespace velmo::grid {

class cursor_store_t : public advancer::node_t {
 public:
  enum class mode_t : int32_t { muted = -1, none = 0, shown = 1 };

  /// Told the cell whenever the store is shown, and the unset cell when it is hidden, muted or destroyed.
  using listener_t = std::function<void(grid_i)>;

  /// Joins the owner's advancers. A mirror, owned elsewhere, gives the first cell and is kept equal to the cell.
  cursor_store_t(const std::shared_ptr<cursor_store_t>& self, core::core_t& owner, grid_i* mirror);
  virtual ~cursor_store_t();

  void advance(const core::step_input_t& step) override;

  grid_i cell() const { return cell_; }
  mode_t mode() const { return mode_; }
  bool is_shown() const { return mode_ == mode_t::shown; }

  void set(grid_i cell);

  [[nodiscard]] std::shared_ptr<void> show();
  [[nodiscard]] std::shared_ptr<void> mute();

  void set_listener(listener_t listener) { listener_ = std::move(listener); }

 protected:
  /// The display of the cell in a mode; an empty handle for none.
  virtual panel_handle_t make_display(grid_i cell, mode_t mode) = 0;

 private:
  struct token_slot_t {
    std::weak_ptr<void> token;
    bool handed_out = false;

    std::shared_ptr<void> take();
    bool alive() const { return !token.expired(); }
    /// It was handed out and has expired since.
    bool lapsed();
  };

  void refresh();
  void tell(grid_i cell) const;

  grid_i cell_;
  grid_i* mirror_;
  listener_t listener_;
  token_slot_t show_;
  token_slot_t mute_;
  mode_t mode_ = mode_t::none;
  panel_handle_t display_;
};

/// The cursor of a battle map: a white panel on the cell while it is shown, and nothing while it is muted.
class tmp_cursor_store_t : public cursor_store_t {
 public:
  static constexpr uint32_t cursor_colour = 0xFFFFFFFF;
  static constexpr int32_t cursor_draw_key = static_cast<int32_t>(0x80000005);

  tmp_cursor_store_t(const std::shared_ptr<tmp_cursor_store_t>& self, core::core_t& owner, grid_i* mirror)
      : cursor_store_t(self, owner, mirror), owner_(owner) {}

 protected:
  panel_handle_t make_display(grid_i cell, mode_t mode) override;

 private:
  core::core_t& owner_;
};

}  // namespace velmo::grid
