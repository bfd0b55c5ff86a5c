/*
 * Counts `timer_` down while a confirm is held; each confirm sets it to the delay or adds the
 * interval.
 */
#include "menu/tree/held_confirm.h"

#include <utility>

#include "menu/window/controls.h"

void HeldConfirm::OnConfirm() {
  const RepeatClock& clock = menu_controls::Input().clock;
  timer_ = menu_controls::ConfirmPressed() ? clock.delay : timer_ + clock.interval;
  holding_ = just_confirmed_ = true;
}

void HeldConfirm::Stop() {
  holding_ = false;
  timer_ = 0;
}

bool HeldConfirm::Advance(double step) {
  if (!menu_controls::ConfirmHeld() || menu_controls::ConfirmPressed()) {
    // The confirm's own frame only spends `just_confirmed_`; a later one ends the hold.
    if (!std::exchange(just_confirmed_, false)) holding_ = false;
    return false;
  }
  if (!holding_) return false;
  timer_ -= step;
  return timer_ <= 0;
}
