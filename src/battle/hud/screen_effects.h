#pragma once

namespace velmo::battle {

/// The battle's faders, darkers and quakes.
struct screen_effects_t {};

}  // namespace velmo::battle
