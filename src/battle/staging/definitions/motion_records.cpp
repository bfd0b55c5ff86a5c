/*
 * Sorts an action's results into the unit lists that motion nodes read, and turns each record into
 * its node. The lists are shared where their contents agree, so a change to one may show in
 * another. Each `make` passes the record itself and, except for the quake, the context of the
 * playing to the node's constructor.
 */
#include "battle/staging/definitions/motion_records.h"

#include "battle/phase/unit_result.h"
#include "battle/staging/motion/dark.h"
#include "battle/staging/motion/presentation.h"
#include "battle/staging/motion/step.h"
#include "battle/unit/unit.h"

namespace velmo::battle::motioninf {
namespace {

using pointer_t = multi_queue::node_t::pointer_t;

// The common path of every `make`: forwards the record and context to the new node and answers the
// place where the caller hangs the next one.
template <class Node, class... Arguments>
pointer_t make_node(const pointer_t& after, Arguments&&... arguments) {
  return motion::emplace_joined<Node>(*after, std::forward<Arguments>(arguments)...);
}

// Falls back to the result's second unit when the chosen one is gone. That one may be gone too, so
// callers still have to test the answer.
std::weak_ptr<unit::unit_t> live_unit(const phase::unit_result_t& result, bool covered) {
  const std::weak_ptr<unit::unit_t>& chosen = covered && result.covered ? result.cover : result.unit;
  return chosen.expired() ? result.second : chosen;
}

/// A list that shares `whole` when it holds as many units; null when it is empty and may not share.
std::shared_ptr<target_set_t::units_t> shared_or_own(target_set_t::units_t units,
                                                     const std::shared_ptr<target_set_t::units_t>& whole,
                                                     bool empty_is_null) {
  // Comparing sizes is enough because `units` is always picked from `whole` in the same order:
  // equal counts mean equal contents.
  if (whole && units.size() == whole->size()) return whole;
  if (empty_is_null && units.empty()) return nullptr;
  return std::make_shared<target_set_t::units_t>(std::move(units));
}

}  // namespace

// `source` keeps the address of the caller's vector, which must outlive each use of it. For three
// live units of which two are hit, one plainly and one showing element group 2, `all` holds three,
// `hit` two, `plain_hit` one and group 2 one; the other groups are null.
target_set_t::target_set_t(const std::vector<phase::unit_result_t>& results, bool covered) : source(&results) {
  units_t everyone;
  units_t hits;
  units_t plain;
  std::array<units_t, element_groups> groups;
  bool any_element = false;
  for (const phase::unit_result_t& result : results) {
    const std::weak_ptr<unit::unit_t> unit = live_unit(result, covered);
    // A result without a living unit is left out of every list, so list positions need not match
    // positions in `source`.
    if (unit.expired()) continue;
    everyone.push_back(unit);
    if (!result.hit) continue;
    hits.push_back(unit);
    if (!result.element_shown) {
      plain.push_back(unit);
      continue;
    }
    // The unsigned cast turns a negative group into a large number, so one test sends every group
    // outside 0 to 5 to group 0.
    const auto group = static_cast<uint32_t>(result.element_group);
    groups[group < element_groups ? group : 0].push_back(unit);
    any_element = true;
  }
  all = std::make_shared<units_t>(std::move(everyone));
  hit = shared_or_own(std::move(hits), all, false);
  // With no hits at all, both sizes are 0 and this shares the empty `hit` list instead of becoming
  // null.
  plain_hit = shared_or_own(std::move(plain), hit, true);
  if (!any_element) return;
  by_element = std::make_shared<by_element_t>();
  for (size_t group = 0; group < element_groups; ++group) {
    (*by_element)[group] = shared_or_own(std::move(groups[group]), hit, true);
  }
}

pointer_t hitmark_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::hitmark_t>(after, *this, context);
}
pointer_t sound_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::sound_t>(after, *this, context);
}
pointer_t quake_t::make(const pointer_t& after, const play_context&) const {
  return make_node<motion::quake_t>(after, *this);
}
pointer_t dark_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::dark_t>(after, *this, context);
}
pointer_t step_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::step_t>(after, *this, context);
}
pointer_t effect_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::effect_t>(after, *this, context);
}
pointer_t singly_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::singly_effect_t>(after, *this, context);
}
pointer_t speak_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::speak_t>(after, *this, context);
}
pointer_t look_user_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::look_pos_t>(after, *this, context);
}
// Makes the same node type as the user's look; the record type passed on tells the two apart.
pointer_t look_dest_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::look_pos_t>(after, *this, context);
}
pointer_t look_suffers_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::look_suffers_t>(after, *this, context);
}
pointer_t clear_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::clear_t>(after, *this, context);
}
pointer_t jump_t::make(const pointer_t& after, const play_context& context) const {
  return make_node<motion::jump2_t>(after, *this, context);
}

}  // namespace velmo::battle::motioninf
