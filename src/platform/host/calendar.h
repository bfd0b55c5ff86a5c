#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct LocalTime {
  int year = 0;
  int month = 0;  ///< From 1.
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int zone_offset = 0;  ///< Minutes ahead of UTC, without daylight saving.
};

/// The host clock's date and time in the user's time zone, or in UTC when none is set.
LocalTime local_time();

// A moment, in seconds since 1970 began, in that zone and as the user's locale writes it.
std::string date_text(int64_t time);
std::string time_text(int64_t time);

}  // namespace platform
