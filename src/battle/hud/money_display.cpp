/*
 * Runs two counters, money and miasma, towards the battle's amounts. The amounts are read only
 * when the display turns from hidden to visible, so a change is picked up after refresh() has set
 * the alpha to 0. advance() moves the counts and renews a pulse while either is still moving;
 * pre_draw() shows the display while the pulse lasts or nothing hides it.
 */
#include "battle/hud/money_display.h"

#include <algorithm>
#include <cmath>

#include "base/screen/screen.h"
#include "battle/system/system.h"
#include "battle/unit/units.h"
#include "gamedata/tables/images.h"
#include "platform/math/convert.h"

namespace velmo::battle {
namespace {

namespace image {
constexpr int32_t panel = 28;
constexpr int32_t money_digits = 170;
constexpr int32_t miasma_digits = 180;
}  // namespace image

constexpr math::Vector2 miasma_offset{-4, 32};
constexpr math::Vector2 money_offset{-4, 64};
constexpr double count_rate = 5;  ///< Of the distance, per second; and the least speed in units per second.

std::shared_ptr<shape::image_number_drawer_t> make_counter(int32_t digits, math::Vector2 offset, uint32_t value) {
  auto counter = std::make_shared<shape::image_number_drawer_t>(digits, digits, offset);
  counter->set_fit(shape::fit_x_t::right, shape::fit_y_t::baseline).set_value(value);
  return counter;
}

/// A stage may set a miasma beyond what a counter shows: it stops at the largest.
uint32_t whole(double value) { return math::saturate<uint32_t>(value); }

}  // namespace

bool miasma_drawer_t::animation_t::step(double dt) {
  const double distance = target - shown;
  if (distance != 0) {
    // The speed falls with the distance but not below 5 per second, so the count does arrive. With
    // 100 to go and a step of 0.1 s it moves 50; with 0.5 to go it covers the rest.
    const double speed = std::max(std::abs(distance) * count_rate, count_rate);
    const double move = std::min(speed * dt, std::abs(distance));
    shown += distance > 0 ? move : -move;
  }
  return std::trunc(shown) != std::trunc(target);
}

miasma_drawer_t::miasma_drawer_t(std::weak_ptr<miasma_drawer_t> self, system_t& system) : system_(&system) {
  // The top right corner of the screen, in units of the virtual screen from its middle.
  const math::Rect& shown = VirtualScreenRect;
  // For a 1280 by 720 screen filled at scale 1 this gives (640, -360).
  placement.x = (ScreenWidth - (shown.left + shown.width() / 2)) / ScreenScale;
  placement.y = -(shown.top + shown.height() / 2) / ScreenScale;
  placement.alpha = 0;

  panel_ = std::make_shared<shape::image_drawer_t>(math::Vector2{}, find_image_info(image::panel));
  money_ = make_counter(image::money_digits, money_offset, whole(system.get_money()));
  miasma_ = make_counter(image::miasma_digits, miasma_offset, whole(system.get_miasma().first));
  drawer::node_t::children().add(panel_);
  drawer::node_t::children().add(money_);
  drawer::node_t::children().add(miasma_);

  // Throws if the object has no shared owner yet, so it must be made with its own weak pointer
  // ready.
  const std::shared_ptr<miasma_drawer_t> node(self);
  system.field.add(node);
  system.advancers.add(node);
  system.suicidables.adopt(node);
}

void miasma_drawer_t::pre_draw(const graphic::view_t&) {
  // A running pulse outweighs both reasons to hide.
  if (pulse_ <= 0 && (!system_->hud_hide_token.expired() || system_->units->cockpits_hidden())) {
    placement.alpha = 0;
    return;
  }
  show();
}

void miasma_drawer_t::show() {
  // While visible, the amounts are not read again.
  if (placement.alpha >= 1) return;
  placement.alpha = 1;
  // Aiming at the middle of the whole number keeps rounding from leaving the count one short: 120
  // gives a target of 120.5, and a count from 100 ends once it shows 120.
  retarget(money_animation_, system_->get_money() + 0.5, money_->value());
  // Cut before the half is added: 7.8 becomes 7.5, where 8.3 would show as 8.
  retarget(miasma_animation_, std::trunc(system_->get_miasma().first) + 0.5, miasma_->value());
}

void miasma_drawer_t::retarget(std::optional<animation_t>& animation, double target, uint32_t shown) {
  if (animation) {
    // A count under way goes on from where it is, without a jump.
    animation->target = target;
  } else {
    animation = animation_t{static_cast<double>(shown), target};
  }
}

void miasma_drawer_t::advance(const core::step_input_t& step) {
  if (!step.running) return;
  // Lowered before the counters move, so a pulse renewed in this step keeps its full length.
  if (pulse_ > 0) pulse_ -= step.advance_dt;
  for (auto [animation, counter] : {std::pair{&money_animation_, money_.get()}, {&miasma_animation_, miasma_.get()}}) {
    if (step_counter(*animation, *counter, step.advance_dt)) pulse_ = pulse_seconds;
  }
}

bool miasma_drawer_t::step_counter(std::optional<animation_t>& animation, shape::image_number_drawer_t& counter,
                                   double dt) {
  if (!animation) return false;
  const bool moving = animation->step(dt);
  counter.set_value(whole(animation->shown));
  // An unchanged amount ends here in its first step and starts no pulse.
  if (!moving) animation.reset();
  return moving;
}

}  // namespace velmo::battle
