#include "battle/grid/search.h"
#include "battle/grid/test_grid.h"
#include "benchmark.h"

namespace {

using namespace velmo::grid;

/// An unlimited search over an open square and a way across it, corner to corner. The grid is laid each time, since
/// both sides share the one grid; that is linear in the cells, as the search should be.
void search_across(int32_t side) {
  LayOpenGrid(side, side);
  const unit_map_t nobody(static_cast<size_t>(side) * static_cast<size_t>(side));
  const auto result = grid_search(nobody, {0, 0}, {4, 0, 1}, false, true);
  bench::keep(find_path(result, {side - 1, side - 1}));
}

const bench::Benchmark searching{"An unlimited search and a way across 64 x 64 cells", "the same on 32 x 32", 5,
                                 [] { return bench::compare([] { search_across(64); }, [] { search_across(32); }); }};

}  // namespace
