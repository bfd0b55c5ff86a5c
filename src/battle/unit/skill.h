#pragma once

#include <cstdint>

#include "gamedata/rules/skills.h"

namespace velmo::battle::unit {

/// One skill of a unit as it stands now.
struct skill_t {
  virtual ~skill_t() = default;

  const skill_record_t* skill = nullptr;
  int32_t cost = 0;     ///< In MP.
  float chance = 0;     ///< How likely the automatic opponent is to use it, 0 to 1.
  bool usable = false;  ///< The unit may use this kind of skill now and has the MP.
};

}  // namespace velmo::battle::unit
