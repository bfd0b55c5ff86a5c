#include "device/graphics/geometry/headings.h"

#include <algorithm>
#include <cmath>

#include "platform/math/angle.h"

namespace {

// Single precision on purpose: the angles that arrive here were computed from the same constants.
constexpr double half_turn = math::pi;
constexpr double full_turn = math::two_pi;

double WithinOneTurn(double angle) {
  const double remainder = std::fmod(angle, full_turn);
  return remainder < 0 ? std::fmod(remainder + full_turn, full_turn) : remainder;
}

/// Moves an angle outside an arc by a full turn where that puts it beside the nearer end.
double BesideNearerEnd(double angle, double start, double end) {
  const double gap_to_end = std::abs(end - angle);
  const double gap_to_start = std::abs(start - angle);
  if (AngleDistance(angle, start) < AngleDistance(angle, end)) {
    return gap_to_end < gap_to_start ? angle - full_turn : angle;
  }
  return gap_to_end > gap_to_start ? angle + full_turn : angle;
}

}  // namespace

double WrapAngle(math::Vector3 vector) { return WithinOneTurn(std::atan2(double{vector.z}, double{vector.x})); }

double AngleDistance(double a, double b) {
  a = WithinOneTurn(a);
  b = WithinOneTurn(b);
  const double distance = a > b ? b - a + full_turn : b - a;
  return distance > half_turn ? full_turn - distance : distance;
}

ArcPosition ClampAngleToArc(double angle, double start, double end) {
  angle = WithinOneTurn(angle);
  start = WithinOneTurn(start);
  end = WithinOneTurn(end);
  if (start > end) {
    if (angle < end) angle += full_turn;
    end += full_turn;
  }
  if (angle < start || angle > end) angle = BesideNearerEnd(angle, start, end);
  return {std::clamp(angle, start, end), (angle - start) / (end - start)};
}
