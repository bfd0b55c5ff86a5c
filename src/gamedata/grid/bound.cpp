/*
 * Holds cell shapes as sorted lists of offsets from a unit, in an immutable shape that copies of a
 * bound share. The constructor chooses by flag between a body that ignores facing and one that
 * derives the other facings from the north list. Growing builds a new body from the old north list
 * and leaves the old one untouched.
 */
#include "gamedata/grid/bound.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

namespace velmo::grid {
namespace {

using offsets_t = std::vector<grid_i>;

// `std::unique` drops only neighbouring duplicates, so the sort has to come first.
offsets_t sorted_once_each(offsets_t offsets) {
  std::ranges::sort(offsets);
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  return offsets;
}

int32_t distance_of(grid_i offset) { return std::abs(offset.x) + std::abs(offset.y); }

// One quarter turn takes (1, -2) to (2, 1). Turning upsets the order, so the list is sorted again.
offsets_t turned_right(offsets_t offsets) {
  for (grid_i& offset : offsets) offset = {-offset.y, offset.x};
  return sorted_once_each(std::move(offsets));
}

offsets_t with_next_ring(const offsets_t& offsets, bool forward_only) {
  offsets_t larger = offsets;
  for (const grid_i offset : offsets) {
    if (forward_only) {
      larger.push_back(offset + neighbour_steps[facing::north]);
      continue;
    }
    for (const grid_i step : neighbour_steps) {
      // Only steps away from the centre count: (1, 0) may add (2, 0) but not (0, 0), so a shape
      // that leaves out the unit's own cell still does so when grown. Duplicates go when the new
      // body is built.
      if (distance_of(offset + step) > distance_of(offset)) larger.push_back(offset + step);
    }
  }
  return larger;
}

}  // namespace

class bound_t::body_t {
 public:
  body_t(key_t key, uint32_t flags, offsets_t offsets)
      : key(key), flags(flags), base(sorted_once_each(std::move(offsets))) {}
  virtual ~body_t() = default;

  virtual std::span<const grid_i> offsets(int32_t facing) const = 0;
  virtual math::Rect extent() const = 0;

  const key_t key;
  const uint32_t flags;
  const offsets_t base;
};

/// Looks the same whichever way the unit faces.
class bound_t::omni_t final : public body_t {
 public:
  using body_t::body_t;

  std::span<const grid_i> offsets(int32_t) const override { return base; }

  math::Rect extent() const override {
    if (base.empty()) return {};
    const auto [leftmost, rightmost] = std::ranges::minmax(base, {}, &grid_i::x);
    // Top and bottom are read from the first and last offset, which relies on cells being ordered
    // by y before x. Right and bottom lie one past the last cell.
    return {leftmost.x, base.front().y, rightmost.x + 1, base.back().y + 1};
  }
};

/// Turns with the unit.
class bound_t::directional_t final : public body_t {
 public:
  using body_t::body_t;

  std::span<const grid_i> offsets(int32_t facing) const override {
    if (facing < facing::north || facing > facing::any) return {};
    // Built on the first request and then kept unchanged, so spans into the lists stay valid as
    // long as the body does.
    if (!by_facing_) by_facing_ = prepare();
    return (*by_facing_)[facing];
  }

  math::Rect extent() const override {
    int32_t reach = 0;
    for (const grid_i offset : base) reach = std::max({reach, std::abs(offset.x), std::abs(offset.y)});
    // A turn swaps x and y, so the farthest reach on either axis counts for all four sides: (1,
    // -3) gives -3 to 4 both ways.
    return {-reach, -reach, reach + 1, reach + 1};
  }

 private:
  using lists_t = std::array<offsets_t, facing::any + 1>;

  lists_t prepare() const {
    lists_t lists;
    offsets_t together;
    for (int32_t facing = facing::north; facing <= facing::west; ++facing) {
      // Each facing is the previous one turned once more, so the facings must be numbered in
      // clockwise order from north.
      lists[facing] = facing == facing::north ? base : turned_right(lists[facing - 1]);
      together.insert(together.end(), lists[facing].begin(), lists[facing].end());
    }
    lists[facing::any] = sorted_once_each(std::move(together));
    return lists;
  }

  mutable std::optional<lists_t> by_facing_;
};

bound_t::bound_t(key_t key, uint32_t flags, offsets_t offsets) {
  if (flags & directional_flag) {
    body_ = std::make_shared<directional_t>(key, flags, std::move(offsets));
  } else {
    body_ = std::make_shared<omni_t>(key, flags, std::move(offsets));
  }
}

// An empty bound answers {0, 0}, which a real bound may also have; the bool conversion tells them
// apart.
bound_t::key_t bound_t::key() const { return body_ ? body_->key : key_t(); }

std::span<const grid_i> bound_t::offsets(int32_t facing) const {
  return body_ ? body_->offsets(facing) : std::span<const grid_i>();
}

math::Rect bound_t::extent() const { return body_ ? body_->extent() : math::Rect(); }

bound_t::distances_t bound_t::distance_range() const {
  constexpr int32_t far = std::numeric_limits<int32_t>::max();
  if (!body_) return {};
  distances_t range{far, -far};
  // The north list is enough, since a quarter turn keeps Manhattan distances. Cells at distances 1
  // and 2 give {1, 3}.
  for (const grid_i offset : body_->base) {
    range = {std::min(range.begin, distance_of(offset)), std::max(range.end, distance_of(offset) + 1)};
  }
  return range;
}

bound_t bound_t::grown() const {
  if (!body_) return {};
  // The level rises with the ring, {7, 1} becoming {7, 2}, and the flags carry over so that the
  // next growth follows the same rule.
  return {{body_->key.id, body_->key.level + 1},
          body_->flags,
          with_next_ring(body_->base, body_->flags & grows_forward_flag)};
}

offsets_t shifted_by(std::span<const grid_i> offsets, grid_i cell) {
  offsets_t cells(offsets.size());
  std::ranges::transform(offsets, cells.begin(), [cell](grid_i offset) { return cell + offset; });
  return cells;
}

}  // namespace velmo::grid
