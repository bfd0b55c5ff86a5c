/*
 * Hands out the battle's cursor store and builds grid changers and selectors over it. The battle
 * remembers the store last handed out, but only weakly, so it lasts as long as its users hold it,
 * and the cell query reads whichever store is current.
 */
#include "battle/grid/battle_camera.h"
#include "battle/grid/cursor_store.h"
#include "battle/grid/grid.h"
#include "battle/grid/grid_changer.h"
#include "battle/grid/grid_selector.h"
#include "battle/system/system.h"

// The battle's own cursors: the store that commands share, and the changer and selectors over it.
namespace velmo::battle {
namespace {

/// The order of the battle's grid changer among its input nodes.
constexpr int32_t changer_order = 3;

grid::battle_camera_t camera_of(system_t& system) {
  return {&system.field.target_camera, &system.field.environment.cameraSpeed};
}

}  // namespace

std::shared_ptr<grid::tmp_cursor_store_t> system_t::cursor_store(
    const std::shared_ptr<grid::tmp_cursor_store_t>& store) {
  // A given store becomes the current one, replacing any other; without one, a new store starts at
  // start_cell.
  if (store) {
    cursor_store_ref = store;
    return store;
  }
  auto made = pre_shared::make<grid::tmp_cursor_store_t>(*this, nullptr);
  made->set(start_cell);
  cursor_store_ref = made;
  return made;
}

grid::grid_i system_t::cursor_cell() const {
  const std::shared_ptr<grid::tmp_cursor_store_t> store = cursor_store_ref.lock();
  // An expired store or one in mode none yields a default grid_i, so callers need no store of
  // their own.
  return store && store->mode() != grid::cursor_store_t::mode_t::none ? store->cell() : grid::grid_i{};
}

std::shared_ptr<grid::grid_changer_t> system_t::make_grid_changer(
    const std::shared_ptr<grid::tmp_cursor_store_t>& source, grid::input_append_t::filter_t filter) {
  // Passing the source through cursor_store also makes it current. A changer and a selector share
  // a cursor only when given the same non-null source.
  return grid::grid_changer(*this, battle_inputters(), camera_of(*this), &focus_height, cursor_store(source),
                            std::move(filter), changer_order);
}

std::shared_ptr<grid::grid_selector_t> system_t::make_grid_selector(
    const std::shared_ptr<grid::tmp_cursor_store_t>& source, grid::grid_selector_t::accept_t accept,
    grid::grid_selector_t::select_t select, grid::grid_selector_t::cancel_t cancel) {
  return grid::grid_selector(*this, battle_inputters(), cursor_store(source), std::move(accept), std::move(select),
                             std::move(cancel));
}

}  // namespace velmo::battle
