/*
 * Moves darkness values over time and shows the largest of them as the alpha of one black panel.
 * Faders move in advance(), and a shared counter tells the panel's pre_draw() when it has to look
 * at them again. dark() makes a fader that also dims units, starts it and hands it to the panel,
 * which is made on first need and ends itself once no fader is left.
 */
#include "battle/hud/faders.h"

#include <algorithm>
#include <cmath>

#include "base/screen/screen.h"
#include "battle/hud/screen_effects.h"
#include "battle/unit/units.h"
#include "platform/math/convert.h"

namespace velmo::battle {

screen_effects_t& screen_effects_of(system_t& system) {
  if (!system.screen_effects) system.screen_effects = std::make_shared<screen_effects_t>();
  return *system.screen_effects;
}

fader_t::~fader_t() { ++fader_change_counter; }

void fader_t::set(double value) { store(value); }

void fader_t::store(double value) {
  // An unchanged value leaves the counter alone, so a fader at rest costs the panel no
  // recomputation.
  if (value == value_) return;
  value_ = value;
  ++fader_change_counter;
}

// The object must already have a shared owner here, since the constructor registers it with the
// advancers. It keeps itself only weakly, or it would never be destroyed.
auto_fader_t::auto_fader_t(const std::shared_ptr<auto_fader_t>& self, system_t& system)
    : system_(&system), self_(self) {
  system.advancers.add(self);
}

void auto_fader_t::set(double target) {
  target_ = target;
  // With the immediate rate the value always equals the target, so advance() never multiplies
  // infinity by a step of 0, which would give NaN.
  if (rate_ == immediate) store(target);
}

void auto_fader_t::release() {
  // A second release must not adopt the fader again.
  if (std::exchange(released_, true)) return;
  finish_requested_ = true;
  if (const std::shared_ptr<auto_fader_t> self = self_.lock()) system_->suicidables.adopt(self);
}

void auto_fader_t::fade_to(double target, double duration) {
  target_ = target;
  if (duration > 0) {
    rate_ = 1 / duration;
  } else {
    rate_ = immediate;
    store(target);
  }
}

void auto_fader_t::advance(const core::step_input_t& step) {
  if (!step.running) return;
  if (value() != target_) {
    const double distance = rate_ * step.advance_dt;
    const double moved = value() < target_ ? value() + distance : value() - distance;
    // Passing the target counts as arriving, so there is no overshoot: from 0.4 towards 0.5 with a
    // distance of 0.2, moved is 0.6 and 0.5 is stored.
    const bool arrived = value() < target_ ? moved >= target_ : moved <= target_;
    store(arrived ? target_ : moved);
    if (!arrived) return;
  }
  // Reached only with the value at its target. A released fader that was already there ends in the
  // next running step.
  if (finish_requested_) {
    finish_requested_ = false;
    suicide();
  }
}

namespace detail {

darker_t::darker_t(system_t& system, const double& watched) : watched_(&watched), last_(watched) {
  const std::shared_ptr<std::vector<gameid::UNIT_ID>> spared = system.units->newest_group();
  system.units->for_each([&](const std::shared_ptr<unit::unit_t>& unit) {
    // The search needs the group's ids in ascending order. Without a newest group every unit is
    // dimmed.
    if (spared && std::ranges::binary_search(*spared, unit->battle_id)) return;
    // The units are chosen once, here; one that joins later is not dimmed by this fader. A value
    // of 0.3 means a factor of 0.7.
    brightness_.push_back(unit->hold_brightness(static_cast<float>(1 - last_)));
  });
}

void darker_t::pre_draw(const graphic::view_t&) {
  if (*watched_ == last_) return;
  last_ = *watched_;
  for (const std::shared_ptr<float>& factor : brightness_) {
    if (factor) *factor = static_cast<float>(1 - last_);
  }
}

}  // namespace detail

// The base is built first, so value_ref() already refers to a live value. That value is part of
// the fader, so the watcher must not be used after the fader is gone.
auto_darker_t::auto_darker_t(const std::shared_ptr<auto_darker_t>& self, system_t& system)
    : auto_fader_t(self, system), darker_(std::make_shared<detail::darker_t>(system, value_ref())) {
  system.drawers.add(darker_);
}

system_t::dark_t::dark_t(system_t& system)
    : panel_drawer_t({}, {static_cast<float>(VirtualScreenWidth), static_cast<float>(VirtualScreenHeight)}, 0),
      system_(&system),
      seen_counter_(fader_change_counter - 1) {
  drawer::node_t::set_order(draw_order);
}

void system_t::dark_t::add(const std::shared_ptr<fader_t>& fader) {
  while (!faders_.empty() && faders_.back().expired()) faders_.pop_back();
  faders_.push_back(fader);
  // One behind the counter forces the next pre_draw to look at the new fader, even if its value
  // has not changed since it was made. Unsigned wrap-around makes this work at 0 too.
  seen_counter_ = fader_change_counter - 1;
}

void system_t::dark_t::pre_draw(const graphic::view_t&) {
  while (!faders_.empty() && faders_.back().expired()) faders_.pop_back();
  // Trimming stops at the last live fader, so the list is empty only when all are gone. Expired
  // entries before a live one stay and are skipped below.
  if (faders_.empty()) {
    suicide();
    return;
  }
  if (fader_change_counter == seen_counter_) return;
  seen_counter_ = fader_change_counter;
  double largest = 0;
  for (const std::weak_ptr<fader_t>& entry : faders_) {
    if (const std::shared_ptr<fader_t> fader = entry.lock()) largest = std::max(largest, fader->value());
  }
  if (largest == effective_) return;
  effective_ = largest;
  // Half darkness gives 127.5, cut to 127, and so the colour 0x7f000000: black with the alpha in
  // the top byte.
  const int32_t alpha = std::clamp(math::truncate(effective_ * 255), 0, 255);
  set_color(static_cast<uint32_t>(alpha) << 24);
}

void system_t::add_dark_fader(const std::shared_ptr<fader_t>& fader) {
  screen_effects_t& effects = screen_effects_of(*this);
  // Held weakly, so after a panel has ended the next fader gets a new one.
  std::shared_ptr<dark_t> panel = effects.dark.lock();
  if (!panel) {
    panel = std::make_shared<dark_t>(*this);
    suicidables.adopt(panel);
    drawers.add(panel);
    effects.dark = panel;
  }
  panel->add(fader);
}

std::shared_ptr<fader_t> system_t::dark(double target, double duration) {
  const auto darker = pre_shared::make<auto_darker_t>(*this);
  darker->fade_to(target, duration);
  add_dark_fader(darker);
  return darker;
}

}  // namespace velmo::battle
