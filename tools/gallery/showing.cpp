/*
 * Plays one exhibit in fixed time steps, takes pictures at chosen moments and judges the result.
 * The stage is first drawn empty for comparison; then updates and drawing alternate, and a short
 * grace period follows before the effect list is checked. Effects are cleared at the end, so that
 * the next exhibit starts with an empty list.
 */
#include "gallery/showing.h"

#include <fmt/format.h>

#include <cmath>

#include "effect/list/effect_list.h"
#include "effect/list/effect_slots.h"
#include "vlib/random/shared_random.h"

namespace gallery {
namespace {

constexpr uint32_t seed = 1;
constexpr double frame_time = 1.0 / 60;

/// An effect, its batcher and its particles each start a frame after the one before.
constexpr double grace = 6 * frame_time;

bool effects_are_left() {
  for (int type = 0; type < effect_type_count; ++type) {
    if (EffectList().LiveCount(type) > 0) return true;
  }
  return false;
}

// The exponent crowds the moments towards the start, and the extra half frame keeps the last one
// before the end. With 7 frames over 1 s the first falls at about 0.07 s and the last at about
// 0.91 s.
double moment_of(int frame, int frame_count, double seconds) {
  return seconds * std::pow((frame + 1.0) / (frame_count + 0.5), 1.3);
}

}  // namespace

Showing show(Stage& stage, const Exhibit& exhibit, int frame_count) {
  velmo::shared_random() = velmo::random_t(seed);
  stage.aim_camera(exhibit.camera_distance);
  const platform::Image empty_stage = stage.draw(false);
  exhibit.start();

  Showing showing;
  double time = -frame_time;  // The first update takes no time.
  const auto play_until = [&](double moment) {
    for (; time < moment; time += frame_time) {
      // Overwritten before each update that still finds an effect alive, so the value that remains
      // belongs to the last such update.
      if (effects_are_left()) showing.ended = time + frame_time;
      UpdateAllEffects(frame_time);
    }
  };
  bool seen = false;
  for (int frame = 0; frame < frame_count; ++frame) {
    play_until(moment_of(frame, frame_count, exhibit.seconds));
    // Compared before the caption is drawn, since the text alone would make the picture differ
    // from the empty stage.
    seen |= stage.draw(true) != empty_stage;
    showing.frames.push_back(stage.captioned(fmt::format("{:.2f} {}", time, frame == 0 ? exhibit.name : "")));
  }
  play_until(exhibit.seconds + grace);

  if (!seen) showing.faults.push_back("nothing was seen");
  if (effects_are_left()) showing.faults.push_back(fmt::format("it has not ended after {} s", exhibit.seconds));
  // This has to follow the check for effects that are left, which would otherwise find none. The
  // log is taken afterwards, so it also covers the clearing.
  ClearAllEffects();
  if (!stage.take_log().empty()) showing.faults.push_back("it has written to the log");
  return showing;
}

}  // namespace gallery
