#include <algorithm>
#include <cmath>

#include "battle/system/delay.h"
#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "battle/unit/units.h"
#include "device/sound/cache/playback.h"

namespace velmo::battle {

namespace {

constexpr int32_t summon_voice = 16;
constexpr int32_t answer_voice = 32;
constexpr double least_answer_wait = 0.5;
constexpr double answer_share = 0.8;  ///< Of the first voice's length.

/// The field's follow times: look-at x, y and z first, the distance last.
constexpr size_t look_at_follows = 3;
constexpr size_t distance_follow = 5;

bool any_nan(math::Vector3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

}  // namespace

bool system_t::look_at(float seconds, math::Vector3 target) {
  // The field's camera takes each value over its follow time; one of 1 or less jumps there.
  std::array<float, 6>& follow = field.environment.cameraSpeed;
  if (!std::isnan(pending_camera_distance)) {
    follow[distance_follow] = seconds;
    field.target_camera.distance = pending_camera_distance;
    pending_camera_distance = NAN;
  }
  if (any_nan(target)) return false;
  field.target_camera.at = target;
  std::fill_n(follow.begin(), look_at_follows, seconds);
  return true;
}

void system_t::speak_exchange(int32_t side, const std::shared_ptr<unit::unit_t>& speaker,
                              const std::shared_ptr<unit::unit_t>& excluded) {
  const sound::buffer_ptr voice = speaker ? sound::buffer_ptr(speaker->play_voice(summon_voice))
                                          : units->speak_group(summon_voice, side, excluded ? excluded->unit_id : 0);
  double wait = least_answer_wait;
  if (voice && sound::voice_level() > 0) wait = std::max(least_answer_wait, sound::get_length(voice) * answer_share);
  const int32_t answering_side = side == unit::side::player ? unit::side::enemy : unit::side::player;
  start_phase_delay(*this, wait, [this, answering_side] { units->speak_group(answer_voice, answering_side, 0); });
}

}  // namespace velmo::battle
