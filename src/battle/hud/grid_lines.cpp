/*
 * Chooses the grid line renderer from the setting, the live requests and whether the battle has
 * the focus. Adding or dropping a request calls update_grid_lines(), which has the overlay choose
 * again; a change of focus does the same through advance(). The overlay is made when a request or
 * the setting needs it, and dropped when update() returns true.
 */
#include "battle/hud/grid_lines.h"

#include <algorithm>

#include "base/settings/options.h"
#include "battle/grid/panels/show_panels.h"

namespace velmo::battle {
namespace {

/// From this setting on, every line is drawn all the time.
constexpr int32_t all_lines_setting = 3;
constexpr int32_t point_lines_setting = 0;

// Expired entries between live ones stay here until update_by_requests() erases them.
template <class T>
void drop_expired_ends(std::deque<std::weak_ptr<T>>& entries) {
  while (!entries.empty() && entries.front().expired()) entries.pop_front();
  while (!entries.empty() && entries.back().expired()) entries.pop_back();
}

void make_overlay(system_t& system) {
  if (system.grid_lines) return;
  system.grid_lines = std::make_shared<system_t::grid_lines_t>(system);
  // A new overlay counts as not on top, so it draws nothing until its first advance with the
  // focus.
  system.advancers.add(system.grid_lines);
}

template <class Request, class Argument>
std::shared_ptr<system_t::grid_line_t> add_request(system_t& system, Argument argument) {
  const auto request = std::make_shared<Request>(system.weak_from_this(), std::move(argument));
  make_overlay(system);
  // The request goes in before the update, which could otherwise find an empty list and drop the
  // overlay.
  system.grid_lines->add(request);
  system.update_grid_lines();
  return request;
}

}  // namespace

system_t::grid_line_t::~grid_line_t() {
  // The request's weak pointers have expired by the time its destructor runs, so the update no
  // longer counts it. A battle that is gone or being destroyed is left alone.
  if (const auto system = std::static_pointer_cast<system_t>(system_.lock()); system && !system->destroying()) {
    system->update_grid_lines();
  }
}

system_t::grid_lines_t::grid_lines_t(system_t& system) : system_(&system) {}

void system_t::grid_lines_t::add(const std::shared_ptr<grid_line_t>& request) {
  drop_expired_ends(requests_);
  requests_.push_back(request);
}

void system_t::grid_lines_t::advance(const core::step_input_t& step) {
  if (step.focused == on_top_) return;
  on_top_ = step.focused;
  // This may destroy the overlay itself, so no member may be touched after it.
  if (update()) system_->grid_lines.reset();
}

bool system_t::grid_lines_t::update() {
  if (!on_top_) {
    renderer_.reset();
    // False even without requests: the overlay has to stay to notice when the focus returns.
    return false;
  }
  const int32_t setting = BattleGridLine3;
  if (setting >= all_lines_setting) {
    renderer_ = grid::show_all_cell_lines(*system_);
    return false;
  }
  if (update_by_requests(setting)) return false;
  renderer_.reset();
  // Requests that do not match the present setting still keep the overlay, without a renderer.
  return requests_.empty();
}

bool system_t::grid_lines_t::update_by_requests(int32_t setting) {
  std::erase_if(requests_, [](const std::weak_ptr<grid_line_t>& request) { return request.expired(); });
  if (setting == point_lines_setting) {
    std::vector<grid::grid_i> cells;
    for (const std::weak_ptr<grid_line_t>& entry : requests_) {
      if (const auto points = std::dynamic_pointer_cast<point_grid_line_t>(entry.lock())) {
        // The cells of all point requests go to one renderer; a cell named by two requests is
        // listed twice.
        cells.insert(cells.end(), points->cells.begin(), points->cells.end());
      }
    }
    if (cells.empty()) return false;
    renderer_ = grid::show_cell_lines(*system_, cells);
    return true;
  }
  for (const std::weak_ptr<grid_line_t>& entry : requests_) {
    // The match is exact: at setting 1 a request of state 2 shows nothing, while one made with
    // state 0 does, as it is stored as 1.
    if (const auto state = std::dynamic_pointer_cast<state_grid_line_t>(entry.lock());
        state && state->state == setting) {
      renderer_ = grid::show_all_cell_lines(*system_);
      return true;
    }
  }
  return false;
}

void system_t::update_grid_lines() {
  // At this setting the overlay is needed even when nobody has made a request.
  if (BattleGridLine3 >= all_lines_setting) make_overlay(*this);
  if (grid_lines && grid_lines->update()) grid_lines.reset();
}

std::shared_ptr<system_t::grid_line_t> system_t::add_state_grid_line(int32_t state) {
  return add_request<state_grid_line_t>(*this, state);
}

std::shared_ptr<system_t::grid_line_t> system_t::add_point_grid_line(std::vector<grid::grid_i> cells) {
  return add_request<point_grid_line_t>(*this, std::move(cells));
}

}  // namespace velmo::battle
