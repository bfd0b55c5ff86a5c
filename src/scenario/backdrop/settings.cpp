/*
 * Replaces the global backdrop settings in one go, with a texture and an area chosen by kind.
 */
#include "scenario/backdrop/settings.h"

namespace {

constexpr BackdropArea falling_area{50, 50, -50};
constexpr BackdropArea firefly_area{50, 20, -20};

}  // namespace

void SetBackdropInfo(BackdropKind kind, float speed, float size, double rate, std::string_view texture) {
  const bool fireflies = kind == BackdropKind::Fireflies;
  const bool known = kind >= BackdropKind::Snow && kind < BackdropKind::None;
  if (texture.empty() || texture.starts_with('*')) texture = fireflies ? "firefly" : "ball_02";
  // The old area is carried over, so an unknown kind leaves it as it was.
  Backdrop = {kind, speed, size, rate, std::string(texture), Backdrop.area};
  if (known) Backdrop.area = fireflies ? firefly_area : falling_area;
}
