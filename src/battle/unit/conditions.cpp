/*
 * Gives certain conditions an attendant beside the unit. `attach_condition_effect` compares the
 * unit's passives with the visuals it has, then adds or detaches one. A new visual waits among the
 * system's advancers until the caller drops the returned handle, and only then makes its
 * attendant.
 */
#include "battle/unit/conditions.h"

#include <utility>

#include "battle/staging/fixtures/attendant.h"
#include "battle/system/system.h"
#include "battle/unit/logical.h"
#include "battle/unit/puppet.h"
#include "battle/unit/unit.h"

namespace velmo::battle::unit {
namespace {

struct visual_kind_t {
  int32_t condition;
  int32_t attendant;
  const char* motion;
};

constexpr visual_kind_t visual_kinds[] = {
    {0x11000103, 203, ""},
    {0x11000108, 202, "pre_b"},
};

const visual_kind_t* visual_of(int32_t condition_id) {
  for (const visual_kind_t& kind : visual_kinds) {
    if (kind.condition == condition_id) return &kind;
  }
  return nullptr;
}

bool is_alive(const std::shared_ptr<unit_t>& unit) { return unit && unit->logical()->alive; }

}  // namespace

deraiable_attendant_t::deraiable_attendant_t(int32_t kind, basic_string_t motion, std::weak_ptr<unit_t> unit,
                                             std::weak_ptr<void> wait)
    : kind_(kind), motion_(std::move(motion)), unit_(std::move(unit)), wait_(std::move(wait)) {}

// Gets one try: once the wait has expired the kind is cleared, even if the unit is dead or has no
// puppet, and later steps do nothing.
void deraiable_attendant_t::advance(const core::step_input_t& step) {
  if (!step.running || kind_ == 0 || !wait_.expired()) return;
  if (const std::shared_ptr<unit_t> unit = unit_.lock(); is_alive(unit) && unit->puppet) {
    attendant_ = attendant::make_attendant(kind_, unit->puppet_holder, unit->scale, *unit->system);
    if (!motion_.empty()) played_motion_ = unit->puppet->play_motion(motion_, false);
  }
  kind_ = 0;
  motion_ = {};
}

bool deraiable_attendant_t::pending_or_alive() const {
  return attendant_ != nullptr || (kind_ != 0 && is_alive(unit_.lock()));
}

// Clearing the kind also cancels a visual still waiting. The attendant passes to the caller, who
// decides how long it stays.
std::shared_ptr<void> deraiable_attendant_t::detach() {
  kind_ = 0;
  motion_ = {};
  return std::exchange(attendant_, nullptr);
}

// The first of the pair holds a new visual back while it is kept; the second is the attendant of a
// condition that has ended. Both are null when nothing changes.
std::pair<std::shared_ptr<void>, std::shared_ptr<void>> unit_t::attach_condition_effect(int32_t condition_id) {
  const visual_kind_t* kind = visual_of(condition_id);
  if (!kind) return {};
  const auto existing = condition_visuals.find(condition_id);
  if (!passives.has(condition_id)) {
    if (existing == condition_visuals.end()) return {};
    std::shared_ptr<void> removed = existing->second->detach();
    condition_visuals.erase(existing);
    return {nullptr, std::move(removed)};
  }
  // Prevents a second attendant while one is waiting or shown; a spent visual is replaced.
  if (existing != condition_visuals.end() && existing->second->pending_or_alive()) return {};
  // Only its lifetime matters. The visual keeps a weak reference, so the caller becomes the sole
  // owner.
  auto wait = std::make_shared<int>(0);
  auto visual =
      std::make_shared<deraiable_attendant_t>(kind->attendant, basic_string_t(kind->motion), weak_from_this(), wait);
  system->advancers.add(visual);
  condition_visuals[condition_id] = std::move(visual);
  return {std::move(wait), nullptr};
}

}  // namespace velmo::battle::unit
