/*
 * Gives an enemy unit its brain and runs the AI mode through it. The constructor picks the brain
 * by unit id, and the mode methods read and write the brain's own mode and target. The unit keeps
 * no second copy, so the caption and the reset work on what the brain holds at that moment.
 */
#include "battle/unit/en_unit.h"

#include "battle/ai/brain.h"
#include "battle/hud/text_format.h"
#include "gamedata/text/text_table.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::unit {
namespace {

/// The captions of the modes are the battle texts from this number on.
constexpr int32_t first_mode_caption = 105;

std::shared_ptr<phase::automatic::data_t> make_brain(unit_t& unit) {
  using namespace phase::automatic;
  if (unit.unit_id == sorel_ai_t::unit_id) return pre_shared::make<sorel_ai_t>(unit);
  return pre_shared::make<normal_ai_t>(unit);
}

}  // namespace

en_unit_t::en_unit_t(std::weak_ptr<unit_t> self, const creation_context_t& context, unit_dat_ptr data,
                     const bt_unit_t* appearance, grid::grid_i start, int32_t direction, uint32_t flags,
                     std::vector<int32_t> items)
    : unit_t(std::move(self), context, side::enemy, std::move(data), appearance, start, direction, flags,
             std::move(items)) {
  // The typed pointer is taken before ownership moves into `brain`, so `brain_` is valid just as
  // long as `brain` keeps this object.
  auto made = make_brain(*this);
  brain_ = made.get();
  brain = std::move(made);
}

int32_t en_unit_t::ai_mode() const { return brain_->mode; }

void en_unit_t::set_ai_mode(int32_t mode) {
  brain_->mode = mode;
  brain_->target = {};
}

void en_unit_t::set_ai_mode_at(int32_t mode, grid::grid_i cell) {
  brain_->mode = mode;
  brain_->target = cell;
}

void en_unit_t::ai_mode_text(basic_string_t& text) const {
  // The mode is an offset into the battle texts: mode 2 reads text 107.
  const basic_string_t& caption = get_bt_text_entry(first_mode_caption + brain_->mode);
  if (brain_->mode != phase::automatic::ai_mode::to_target) {
    text = caption;
    return;
  }
  text = basic_string_t(format_bt_text(caption.view(), {brain_->target.x, brain_->target.y}));
}

void en_unit_t::reset_ai_mode() {
  // Any other mode keeps its value and its target.
  if (brain_->mode == phase::automatic::ai_mode::waiting || brain_->mode == phase::automatic::ai_mode::to_target) {
    set_ai_mode(phase::automatic::ai_mode::free);
  }
}

}  // namespace velmo::battle::unit
