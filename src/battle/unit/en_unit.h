#pragma once

#include <memory>

#include "battle/unit/unit.h"

namespace velmo::battle::phase::automatic {
class data_t;
}

namespace velmo::battle::unit {

/// An enemy unit: a unit of side 2 with a brain that the automatic phase asks, which also keeps its AI mode.
class en_unit_t : public unit_t {
 public:
  en_unit_t(std::weak_ptr<unit_t> self, const creation_context_t& context, unit_dat_ptr data,
            const bt_unit_t* appearance, grid::grid_i start, int32_t direction, uint32_t flags,
            std::vector<int32_t> items);

  int32_t ai_mode() const override;
  /// Forgets the target cell.
  void set_ai_mode(int32_t mode) override;
  void set_ai_mode_at(int32_t mode, grid::grid_i cell) override;
  /// The caption of the mode; that of mode 2 names the target cell.
  void ai_mode_text(basic_string_t& text) const override;
  /// A waiting unit or one bound for a cell is free again.
  void reset_ai_mode() override;

  phase::automatic::data_t* ai_brain() const { return brain_; }

 private:
  phase::automatic::data_t* brain_;  ///< Owned through `brain`.
};

}  // namespace velmo::battle::unit
