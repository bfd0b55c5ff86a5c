#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "battle/unit/unit.h"
#include "gamedata/voice/voice_playback.h"
#include "vlib/node/weak_list.h"

namespace velmo::battle::unit {

/// The battle's units, in the order they were made. It holds them weakly: the battle's node lists own them.
class units_t {
 public:
  /// While a copy lives, every cockpit is hidden.
  class notice_t {
   public:
    notice_t(system_t& system, units_t& units);
    ~notice_t();

   private:
    std::weak_ptr<units_t> units_;
    std::shared_ptr<void> tables_;
  };

  static constexpr uint32_t first_generated_id = 0x10001;

  explicit units_t(std::weak_ptr<units_t> self, system_t& system) : self_(std::move(self)), system_(&system) {}

  void add(const std::shared_ptr<unit_t>& unit);
  void remove(const unit_t* unit);

  /// The unit's number for the first of its kind, else the next counter value.
  gameid::UNIT_ID allocate_battle_id(int32_t unit_id);
  /// A battle id from the counter alone.
  gameid::UNIT_ID generate_battle_id();

  [[nodiscard]] std::shared_ptr<notice_t> hide_cockpit();
  bool cockpits_hidden() const { return !notice_.expired(); }

  /// The battle ids of the live units of the list, ascending, kept as the newest group while the caller holds them.
  std::shared_ptr<std::vector<gameid::UNIT_ID>> push_group(const std::vector<std::shared_ptr<unit_t>>& list);
  std::shared_ptr<std::vector<gameid::UNIT_ID>> newest_group();

  /// One unit of the side (1: the player's; else all others) says a line of the kind.
  sound::buffer_ptr speak_group(int32_t kind, int32_t side, int32_t excluded_unit_id);

  /// Visits the live units in order, and those that it adds meanwhile; one that it removes is passed over.
  void for_each(const std::function<void(const std::shared_ptr<unit_t>&)>& visit);
  /// Stops at the first for which the predicate holds, and returns it.
  std::shared_ptr<unit_t> find_if(const std::function<bool(const std::shared_ptr<unit_t>&)>& predicate);
  /// Drops every unit's snapshot, refreshing the cockpits when asked.
  void invalidate_logicals(bool refresh_cockpits);

 private:
  std::weak_ptr<units_t> self_;
  system_t* system_;
  weak_list_t<unit_t> list_;
  uint32_t counter_ = first_generated_id;
  std::set<int32_t> used_ids_;
  std::deque<std::weak_ptr<std::vector<gameid::UNIT_ID>>> groups_;
  std::weak_ptr<notice_t> notice_;
};

}  // namespace velmo::battle::unit
