/*
 * Shakes the camera by shifting the point it looks at. Overlapping quakes share one node, made for
 * the first and ended after the last: advance() ages them and finds the strongest, pre_draw()
 * picks an offset from that strength, and modify() applies it.
 */
#include "battle/hud/quakes.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/screen_effects.h"
#include "field/container/container.h"
#include "vlib/random/shared_random.h"

namespace velmo::battle {

void system_t::quakes_t::add(double duration, float strength) {
  entries_.push_back({0, duration, strength});
  // The least time left comes first. All entries age alike, so the order holds and advance() need
  // only remove from the front.
  std::ranges::stable_sort(entries_, {}, [](const entry_t& entry) { return entry.duration - entry.elapsed; });
}

void system_t::quakes_t::advance(const core::step_input_t& step) {
  strength_ = 0;
  for (entry_t& entry : entries_) {
    entry.elapsed += step.advance_dt;
    if (entry.duration > entry.elapsed) {
      // Quakes do not add up. One of strength 2 lasting 4 s counts as 1.5 after 1 s.
      strength_ = std::max(strength_, static_cast<float>((1 - entry.elapsed / entry.duration) * entry.strength));
    }
  }
  while (!entries_.empty() && entries_.front().elapsed >= entries_.front().duration) entries_.pop_front();
  if (entries_.empty()) {
    offset_ = {};
    suicide();
    return;
  }
  since_offset_ += step.advance_dt;
}

void system_t::quakes_t::pre_draw(const graphic::view_t&) {
  if (!(since_offset_ > offset_interval)) return;
  since_offset_ = 0;
  // Strength 4 gives a = 8 up or down and c = 1.6 for the sideways range.
  const float a = std::pow(strength_, 1.5f);
  const float c = 0.2f * a;
  const float x = RandFloat() * 2 * c - c;
  const float z = RandFloat() * 2 * c - c;
  last_up_ = !last_up_;
  offset_ = {x, last_up_ ? a : -a, z};
}

void system_t::quakes_t::modify(environment_modifier::environment_t& environment) { environment.camera.at += offset_; }

void system_t::quake(float strength, double duration) {
  // The negated tests turn away NaN too, and advance() divides by the duration.
  if (!(strength > 0) || !(duration > 0)) return;
  screen_effects_t& effects = screen_effects_of(*this);
  std::shared_ptr<quakes_t> quakes = effects.quakes.lock();
  if (!quakes) {
    quakes = std::make_shared<quakes_t>();
    drawers.add(quakes);
    advancers.add(quakes);
    suicidables.adopt(quakes);
    field.modifiers.add(quakes);
    effects.quakes = quakes;
  }
  quakes->add(duration, strength);
}

}  // namespace velmo::battle
