#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"

/// What the gallery can show. Each file of themes/ declares one theme, which enters itself:
///
///     const Theme rings{"rings", {
///         {"ring", 0.4, [] { SpawnRing(blue, Slot::Additive, 0.4, "circle_11", chest, 8); }},
///     }};
namespace gallery {

// The stage is a floor of cells 5 units wide, with a figure in its middle.
constexpr math::Vector3 feet{0, 0.01f, 0};
constexpr math::Vector3 chest{0, 4, 0};
constexpr math::Vector3 overhead{0, 8, 0};
constexpr math::Vector3 far_left{-10, 4, 0};
constexpr math::Vector3 far_right{10, 4, 0};

struct Exhibit {
  std::string_view name;
  double seconds;  ///< By then all of it has ended, give or take a few frames. Work it out from the effect's lifetimes.
  void (*start)();
  float camera_distance = 36;
};

struct Theme {
  Theme(std::string_view name, std::vector<Exhibit> exhibits);

  std::string_view name;
  std::vector<Exhibit> exhibits;
};

/// By name.
const std::vector<const Theme*>& all_themes();

/// Stands in for whoever steers an effect, or emits frame by frame: calls `step` in each update up to `seconds`.
void steer(double seconds, std::function<void(double time, double dt)> step);

}  // namespace gallery
