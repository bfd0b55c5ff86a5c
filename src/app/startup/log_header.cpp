/*
 * Writes the head of the log, namely product, local time and folders, and finds out whether
 * append.pak is present. The answer is kept in a static, so the log line and the help menu agree
 * for the life of the process.
 */
#include "app/startup/log_header.h"

#include <cstdlib>

#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/system/product.h"
#include "platform/files/drives.h"
#include "platform/files/file_system.h"
#include "platform/host/calendar.h"

bool HasAppendPak() {
  static const bool installed = platform::file_status(GetResourcePath(ResourceKey::Program, "append.pak")).has_value();
  return installed;
}

void LogStartupHeader() {
  const ProductVersion version = GetFixedFileInfo();
  // The added space makes sure that there is a first character: without a revision letter the
  // version ends in a blank.
  const char revision = (GetRevisionLetter() + ' ').front();
  LogPrintf("Product:       %s%s Ver.%d.%02d%c%s", GetProductTitle(), "", version.major, version.minor, revision,
            HasAppendPak() ? " with append" : "");

  const platform::LocalTime now = platform::local_time();
  // The offset is in minutes: -210 is logged as -03:30, where std::abs keeps a second minus sign
  // out.
  LogPrintf("Time:          %04d-%02d-%02dT%02d:%02d:%02d%+03d:%02d", now.year, now.month, now.day, now.hour,
            now.minute, now.second, now.zone_offset / 60, std::abs(now.zone_offset % 60));

  LogPrintf("ExecutePath:   %s", platform::display_path(GetResourcePath(ResourceKey::Program, "")));
  LogPrintf("WritePath:     %s", platform::display_path(GetResourcePath(ResourceKey::User, "")));
  LogPrintf("LogPath:       %s", platform::display_path(GetLogPath()));
}
