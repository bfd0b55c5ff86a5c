#pragma once

#include <memory>

#include "battle/system/system.h"

namespace velmo::battle {

/// The battle's darkening panel and quake node. Each ends by itself; the battle only knows whether it lives.
struct screen_effects_t {
  std::weak_ptr<system_t::dark_t> dark;
  std::weak_ptr<system_t::quakes_t> quakes;
};

/// The battle's record of them, made at the first use.
screen_effects_t& screen_effects_of(system_t& system);

}  // namespace velmo::battle
