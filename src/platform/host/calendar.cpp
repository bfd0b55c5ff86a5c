#include "platform/host/calendar.h"

#include <ctime>

#include "platform/host/clock.h"

namespace platform {

LocalTime local_time() {
  constexpr int first_year = 1900;
  const std::time_t now = host_clock().calendar_time() / 1000;
  std::tm time{};
  tzset();
  localtime_r(&now, &time);
  const long offset = time.tm_isdst > 0 ? -timezone : time.tm_gmtoff;
  return {first_year + time.tm_year, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec,
          int(offset / 60)};
}

}  // namespace platform
