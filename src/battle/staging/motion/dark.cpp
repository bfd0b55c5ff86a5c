/*
 * Darkens the battle or makes chosen units clear for a while, and then undoes it. Each record's
 * node enlists two helpers in the system: one acts on the next running step and fades in, the
 * other waits for the hold time and fades out. They meet in a share object, where the first to act
 * leaves the fader that the second steers back to 0. The helpers no longer depend on the node that
 * made them.
 */
#include "battle/staging/motion/dark.h"

#include <algorithm>

#include "battle/hud/faders.h"
#include "battle/staging/definitions/motion_records.h"
#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle::motion {

/// A fade of the battle whose value is the clearness of some units: each of their alphas is 1 less it.
class clearer_t::alpha_fader_t final : public auto_fader_t {
 public:
  alpha_fader_t(const std::shared_ptr<alpha_fader_t>& self, system_t& system, std::shared_ptr<alphas_t> alphas)
      : auto_fader_t(self, system), alphas_(std::move(alphas)) {}

  void advance(const core::step_input_t& step) override {
    // The base moves the value first, so the alphas below get this step's value and not the last
    // one's.
    auto_fader_t::advance(step);
    if (!step.running) return;
    // A value of 0.7 gives each unit an alpha of 0.3, and a value of 0 makes it opaque again.
    for (const auto& alpha : *alphas_) *alpha = 1 - value();
  }

 private:
  std::shared_ptr<alphas_t> alphas_;
};

namespace {

template <class Node>
void enlist(system_t& system, const std::shared_ptr<Node>& node) {
  system.advancers.add(node);
  system.suicidables.adopt(node);
}

std::shared_ptr<const clear_t::units_t> chosen_units(int32_t which, const motioninf::play_context& context) {
  switch (which) {
    // A list with one entry, so that the user goes through the same loop as the targets.
    case motioninf::clear_t::user: return std::make_shared<clear_t::units_t>(1, context.user);
    case motioninf::clear_t::all_targets: return context.targets.all;
    case motioninf::clear_t::hit_targets: return context.targets.hit;
    default: return nullptr;
  }
}

}  // namespace

// The context must carry a user, since it is dereferenced here.
dark_t::dark_t(const motioninf::dark_t& record, const motioninf::play_context& context)
    : flash_unit_t(*context.user), animetime_t(context), record_(record) {}

void dark_t::act(unit::unit_t&, const pointer_t&) {
  if (!system) return;
  const double hold = hold_time(record_.time);
  const auto share = std::make_shared<darker_t::share_t>();
  // The fade in is cut to the hold time so that it does not outlast it: with a hold of 0.4 and a
  // fade of 1.0 it takes 0.4.
  enlist(*system, std::make_shared<darker_t>(*system, record_.level, std::min(hold, record_.fade_in), share));
  enlist(*system, std::make_shared<delay_t<darker_t>>(hold, *system, 0.0, record_.fade_out, share));
}

void darker_t::advance(const core::step_input_t& step) {
  if (step.running) act();
}

void darker_t::act() {
  if (share_->fader) {
    share_->fader->fade_to(level_, time_);
  } else {
    // The cast gives null when the result is not an auto_fader_t, hence the check before the
    // release below.
    share_->fader = std::dynamic_pointer_cast<auto_fader_t>(system_->dark(level_, time_));
  }
  if (level_ <= 0 && share_->fader) share_->fader->release();
  suicide();
}

void delay_t<darker_t>::advance(const core::step_input_t& step) {
  if (!step.running) return;
  // Only running steps count, so a pause lengthens the wait. A hold of 0 acts on the first running
  // step.
  delay_ -= step.advance_dt;
  if (delay_ <= 0) act();
}

clear_t::clear_t(const motioninf::clear_t& record, const motioninf::play_context& context)
    : animetime_t(context), record_(record), units_(chosen_units(record.which, context)) {}

void clear_t::run(const pointer_t&) {
  if (!units_ || !system) return;
  const double hold = hold_time(record_.time);
  const auto share = std::make_shared<clearer_t::share_t>();
  const auto alphas = std::make_shared<clearer_t::alphas_t>();
  for (const auto& weak : *units_) {
    if (const std::shared_ptr<unit::unit_t> unit = weak.lock()) alphas->push_back(unit->hold_fade(1.0));
  }
  // With no living unit left there is nothing to fade, and no helper is enlisted.
  if (alphas->empty()) return;
  // The record's level is the alpha to reach, while the fader works in clearness: a level of 0.3
  // becomes a target of 0.7.
  enlist(*system,
         std::make_shared<clearer_t>(*system, alphas, 1.0 - record_.level, std::min(hold, record_.fade_in), share));
  // Gets the same alphas and share as the first helper, so its target of 0 brings those very units
  // back to alpha 1.
  enlist(*system, std::make_shared<delay_t<clearer_t>>(hold, *system, alphas, 0.0, record_.fade_out, share));
}

void clearer_t::advance(const core::step_input_t& step) {
  if (step.running) act();
}

void clearer_t::act() {
  if (share_->fader) {
    share_->fader->fade_to(target_, time_);
  } else {
    // The alphas are bound to the fader here, once; a later helper with the same share only sets a
    // new target and time.
    share_->fader = pre_shared::make<alpha_fader_t>(*system_, alphas_);
    share_->fader->fade_to(target_, time_);
  }
  if (target_ <= 0) share_->fader->release();
  suicide();
}

void delay_t<clearer_t>::advance(const core::step_input_t& step) {
  if (!step.running) return;
  delay_ -= step.advance_dt;
  if (delay_ <= 0) act();
}

}  // namespace velmo::battle::motion
