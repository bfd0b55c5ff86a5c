#pragma once

#include "base/time/timer.h"
#include "platform/host/virtual_clock.h"

/// The application's time is one for the whole process and never goes back, while every test's clock starts at 0, so
/// the game's time would stand still in a later test until that test's clock passed the earlier ones. Moving the new
/// clock on until the application's time moves lets each test start with time running.
inline void ResumeAppTime(platform::VirtualClock& clock) {
  constexpr double nudge = 1.0 / 600;
  const double before = GetAppTime();
  clock.advance(before);
  while (GetAppTime() <= before) clock.advance(nudge);
}
