#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "gamedata/stats/stat_block.h"

/// Standing rules that an ability, an item or a condition attaches to a unit. Records are shared and never change.
///
///     for (const passive_ptr& passive : find_passives(item_id)) {
///       if (const auto* grant = passive->as<skill_t>()) learn(grant->skill);
///     }
namespace velmo::passiveinf {

/// The codes of "btPassive". Each names a class in kinds.h.
enum class kind_t : int32_t {
  element = 2,
  skill,
  status,
  damage,
  critical,
  likehigh,
  misshit,
  turnrepair,
  turndamage,
  actcondition,
  nullificate,
  resistance,
  longrange,
  autorepair,
  counter,
  retort,
  immunity,
  repair,
  transfer,
  revcondition,
  antitheft,
  autoclean,
  turncondition,
  stochastic,
  move_limit,
  move_up,
  all_friendly,
  evade_one,
  cover,
  covered,
  inability,
  moveoraction,
  reserve,
  noangry = 36,
  noturnrepair,
  flyer,
  jump_up,
  turnadd,
};

struct passiveinf_t;
using passive_ptr = std::shared_ptr<const passiveinf_t>;
using passive_list_t = std::vector<passive_ptr>;

struct passiveinf_t {
  int32_t id = 0;                ///< What grants it.
  uint32_t condition_flags = 0;  ///< When that is a condition, the flags of its record.
  kind_t kind{};
  int32_t param = 0;  ///< Of some kinds, records with the same `param` do not stack.

  virtual ~passiveinf_t() = default;
  virtual passive_ptr clone() const = 0;

  /// Null unless the record is of exactly that class.
  template <class Record>
  const Record* as() const {
    return kind == Record::own_kind ? static_cast<const Record*>(this) : nullptr;
  }

  /// The members that a definition gives, in its order.
  auto fields() { return std::tie(); }
};

struct addsclinf_t : passiveinf_t {
  float add = 0;
  float scale = 0;

  auto fields() { return std::tie(add, scale); }
};

struct status_addsclinf_t : addsclinf_t {
  stat_t status = stat_t::none;

  auto fields() { return std::tie(add, scale, status); }
};

struct turnbase_t : passiveinf_t {
  int32_t spare = 0;
  int32_t moment = 0;  ///< When in the turn it acts.
};

/// What each concrete class derives from.
template <class Record, kind_t Kind, class Base = passiveinf_t>
struct of_kind_t : Base {
  static constexpr kind_t own_kind = Kind;

  of_kind_t() { this->kind = Kind; }
  passive_ptr clone() const override { return std::make_shared<Record>(static_cast<const Record&>(*this)); }
};

}  // namespace velmo::passiveinf
