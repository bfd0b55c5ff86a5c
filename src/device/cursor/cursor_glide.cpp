/*
 * Leads the pointer towards `CursorTarget` in steps of equal time, and keeps its own fractional
 * record of where the pointer is. Each step compares that record with the real pointer, and a
 * difference ends the glide. While nothing glides, a step only copies the real position, so that
 * the next glide starts from there.
 */
#include "device/cursor/cursor_glide.h"

#include <algorithm>
#include <cmath>

#include "base/settings/options.h"
#include "platform/host/host.h"
#include "platform/math/convert.h"

namespace {

constexpr double glide_interval = 1.0 / 60;

/// Where the glide believes the pointer to be. Negative when it does not know.
double glide_x = -1;
double glide_y = -1;
double unspent_time = 0;

math::Point GlidePosition() { return {math::truncate(glide_x), math::truncate(glide_y)}; }

void SetGlidePosition(math::Point position) {
  glide_x = position.x;
  glide_y = position.y;
}

double Approach(double position, int32_t target) {
  // With a divisor of 4, a pointer at 100 with its target at 140 goes to 110, then to 117.5. A
  // step shorter than one pixel becomes a jump to the target, which would otherwise only be
  // neared.
  const double distance = (target - position) / std::clamp(CursorSpeed, 1, slowest_cursor_speed);
  return std::abs(distance) >= 1 ? position + distance : target;
}

}  // namespace

bool IsCursorGliding() { return CursorAutoMove && CursorTarget.x >= 0 && CursorTarget.y >= 0; }

bool IsGlidePosition(math::Point pointer) {
  return IsCursorGliding() && glide_x >= 0 && glide_y >= 0 && pointer == GlidePosition();
}

void GlideCursor(double step) {
  if (!IsCursorGliding()) return GlideCursorOnce();
  for (unspent_time += step; unspent_time >= glide_interval; unspent_time -= glide_interval) GlideCursorOnce();
}

void GlideCursorOnce() {
  const math::Point pointer = platform::host().input().pointer();
  if (!IsCursorGliding()) return SetGlidePosition(pointer);
  // Comes before the comparison below, which would take an unknown position for a move by the
  // player.
  if (glide_x < 0 || glide_y < 0) SetGlidePosition(pointer);
  if (pointer != GlidePosition() || pointer == CursorTarget) {
    CursorTarget = no_cursor_target;
    return;
  }
  glide_x = Approach(glide_x, CursorTarget.x);
  glide_y = Approach(glide_y, CursorTarget.y);
  platform::host().window().warp_pointer(GlidePosition());
}

void ResetCursorGlide() {
  CursorTarget = no_cursor_target;
  SetGlidePosition({-1, -1});
  unspent_time = 0;
}
