#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "gamedata/grid/cell.h"
#include "vlib/node/advancer.h"
#include "vlib/node/drawer.h"
#include "vlib/object/suicidable.h"
#include "vlib/object/virtual.h"

namespace velmo::core {
class core_t;
}

/// What the four renderers of cell overlays share: the panel sets that show operations hand them, and the rebuilding
/// of their geometry when the number of sets changes. A renderer leaves its scene at the first frame without sets.
namespace velmo::grid {

/// Held by whoever shows panels: they stay on screen while it lives.
using panel_handle_t = std::shared_ptr<virtual_t>;

/// The cells of one show call. No cells means every cell of the grid.
struct panel_set_t {
  std::weak_ptr<virtual_t> handle;
  std::vector<grid_i> cells;
};

/// Sorts row by row, and drops duplicates and the cells outside the grid.
void prepare_cells(std::vector<grid_i>& cells);

/// Of the live sets, the cells to draw, row by row.
std::vector<grid_i> gather_cells(const std::deque<panel_set_t>& sets);

class panel_renderer_t : public virtual drawer::base_node_t,
                         public drawer::node_t,
                         public advancer::node_t,
                         public suicidable_t {
 public:
  /// Removes a renderer from the cache that finds it by its style, when it leaves its scene.
  using forget_t = std::function<void(const panel_renderer_t*)>;

  /// Takes a set for every cell at the front, and one of some cells at the back.
  void add_set(panel_set_t set);

  /// Enters the renderer into the scene's drawing, advancing and owned nodes.
  void join(core::core_t& owner, const std::shared_ptr<panel_renderer_t>& self);

  void advance(const core::step_input_t& step) override;

 protected:
  /// Drops expired sets and rebuilds when their number changed; leaves the scene when none is left. False then.
  bool advance_sets();
  bool rebuilt_this_frame() const { return rebuilt_; }

  virtual void rebuild(const std::vector<grid_i>& cells) = 0;
  virtual void forget() = 0;

 private:
  std::deque<panel_set_t> sets_;
  int64_t built_count_ = -1;
  bool rebuilt_ = false;
};

}  // namespace velmo::grid
