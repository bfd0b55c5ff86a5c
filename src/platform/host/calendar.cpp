/*
 * Breaks moments into local calendar fields, or formats them by locale and converts the text to
 * Shift JIS.
 */
#include "platform/host/calendar.h"

#include <ctime>

#include "platform/host/clock.h"
#include "platform/text/sjis.h"

namespace platform {
namespace {

std::tm in_time_zone(std::time_t moment) {
  std::tm time{};
  // `localtime_r` need not load the zone itself, and `local_time` reads `timezone` afterwards.
  tzset();
  localtime_r(&moment, &time);
  return time;
}

std::string in_locale(const char* format, int64_t moment) {
  const std::tm time = in_time_zone(moment);
  char text[128];
  return sjis::from_utf8({text, std::strftime(text, sizeof text, format, &time)});
}

}  // namespace

std::string date_text(int64_t time) { return in_locale("%x", time); }
std::string time_text(int64_t time) { return in_locale("%X", time); }

LocalTime local_time() {
  constexpr int first_year = 1900;
  const std::tm time = in_time_zone(host_clock().calendar_time() / 1000);
  // `tm_gmtoff` includes daylight saving; `timezone` does not, but counts westwards: -3600 gives
  // 60 minutes.
  const long offset = time.tm_isdst > 0 ? -timezone : time.tm_gmtoff;
  return {first_year + time.tm_year, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec,
          int(offset / 60)};
}

}  // namespace platform
