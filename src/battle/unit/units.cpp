/*
 * Tracks the battle's units in one weak list, on which visiting, searching and cockpit changes all
 * run. Battle ids come from a unit's own number or from a counter, in ranges that start out apart.
 * Hidden cockpits and id groups last only while callers hold the returned pointer, since the class
 * keeps just weak references to both.
 */
#include "battle/unit/units.h"

#include <algorithm>

#include "battle/system/system.h"
#include "gamedata/tables/owners.h"

namespace velmo::battle::unit {
namespace {

constexpr uint32_t battle_id_kind = 0x10000000;
constexpr uint32_t battle_id_number = 0xffffff;
// The counter starts at 0x10001, above this bound, so a generated number stays clear of table
// numbers until the 24-bit mask wraps it.
constexpr int32_t largest_table_number = 0xffff;

}  // namespace

void units_t::add(const std::shared_ptr<unit_t>& unit) { list_.add(unit); }

void units_t::remove(const unit_t* unit) { list_.remove(unit); }

void units_t::for_each(const std::function<void(const std::shared_ptr<unit_t>&)>& visit) { list_.for_each(visit); }

std::shared_ptr<unit_t> units_t::find_if(const std::function<bool(const std::shared_ptr<unit_t>&)>& predicate) {
  std::shared_ptr<unit_t> found;
  list_.find_if([&](const std::shared_ptr<unit_t>& unit) {
    if (predicate(unit)) found = unit;
    return found != nullptr;
  });
  return found;
}

void units_t::invalidate_logicals(bool refresh_cockpits) {
  for_each([&](const std::shared_ptr<unit_t>& unit) { unit->invalidate_logical(refresh_cockpits); });
}

gameid::UNIT_ID units_t::allocate_battle_id(int32_t unit_id) {
  // The insert comes last, so numbers out of range never enter the set. Unit 300 first gets
  // 0x1000012c; a second 300 gets the counter's value, 0x10010001 if that is the first one drawn.
  if (unit_id >= 1 && unit_id <= largest_table_number && used_ids_.insert(unit_id).second) {
    return (static_cast<uint32_t>(unit_id) & battle_id_number) | battle_id_kind;
  }
  return generate_battle_id();
}

gameid::UNIT_ID units_t::generate_battle_id() { return (counter_++ & battle_id_number) | battle_id_kind; }

std::shared_ptr<units_t::notice_t> units_t::hide_cockpit() {
  // Overlapping callers share one notice, so the cockpits return only when the last copy goes.
  std::shared_ptr<notice_t> notice = notice_.lock();
  if (!notice) notice_ = notice = std::make_shared<notice_t>(*system_, *this);
  return notice;
}

// The battle's tables stay while a notice lives: showing the cockpits again reads conditions and images.
units_t::notice_t::notice_t(system_t&, units_t& units) : units_(units.self_), tables_(get_battle_info()) {
  units.for_each([](const std::shared_ptr<unit_t>& unit) { unit->set_cockpit_visible(false); });
}

units_t::notice_t::~notice_t() {
  // The notice may outlive the units, and then there is nothing to show.
  if (const std::shared_ptr<units_t> units = units_.lock()) {
    units->for_each([](const std::shared_ptr<unit_t>& unit) { unit->set_cockpit_visible(true); });
  }
}

std::shared_ptr<std::vector<gameid::UNIT_ID>> units_t::push_group(const std::vector<std::shared_ptr<unit_t>>& list) {
  while (!groups_.empty() && groups_.front().expired()) groups_.pop_front();
  while (!groups_.empty() && groups_.back().expired()) groups_.pop_back();
  auto group = std::make_shared<std::vector<gameid::UNIT_ID>>();
  for (const std::shared_ptr<unit_t>& unit : list) {
    if (unit) group->push_back(unit->battle_id);
  }
  std::ranges::sort(*group);
  groups_.push_back(group);
  return group;
}

std::shared_ptr<std::vector<gameid::UNIT_ID>> units_t::newest_group() {
  while (!groups_.empty()) {
    // A group whose holders have let go is discarded here, so the next older one still held
    // becomes the newest.
    if (std::shared_ptr<std::vector<gameid::UNIT_ID>> group = groups_.back().lock()) return group;
    groups_.pop_back();
  }
  return nullptr;
}

}  // namespace velmo::battle::unit
