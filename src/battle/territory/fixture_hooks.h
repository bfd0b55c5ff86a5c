#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/math/vector.h"

namespace velmo::battle {
class system_t;
namespace fixture {
class hotspot_ex;
}
}  // namespace velmo::battle

namespace velmo::battle::territory {

/// The staging's fixtures, which keep effects alive on the map: the flowers', treasures' and stage fixtures' effects
/// and the hotspots' markers. Each is asked for an ARGB colour, when it has a colour function, whenever its effect
/// takes one. The staging fills these in; while they are unset, the territories work but show no effect.
struct fixture_hooks_t {
  using colour_t = std::function<uint32_t()>;

  /// A fixture of the kind at a world position, held by whoever keeps the result; registered with the battle.
  std::function<std::shared_ptr<void>(int32_t kind, math::Vector3 position, float scale, colour_t colour,
                                      system_t& owner)>
      make_fixture;
  /// The marker of a hotspot of a group (0 nobody, 1 and 2 the sides).
  std::function<std::shared_ptr<fixture::hotspot_ex>(int32_t group, math::Vector3 position, float scale)>
      make_hotspot_ex;
  /// Colours the marker for its owner, and shows whether the hotspot is marked.
  std::function<void(fixture::hotspot_ex& marker, int32_t owner, bool marked)> show_hotspot_ex;
};

inline fixture_hooks_t fixture_hooks;

/// `fixture_hooks.make_fixture`, or nothing while it is unset.
inline std::shared_ptr<void> make_fixture(int32_t kind, math::Vector3 position, float scale,
                                          fixture_hooks_t::colour_t colour, system_t& owner) {
  if (!fixture_hooks.make_fixture) return nullptr;
  return fixture_hooks.make_fixture(kind, position, scale, std::move(colour), owner);
}

}  // namespace velmo::battle::territory
