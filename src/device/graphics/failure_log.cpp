/*
 * Logs a result together with its operation when it is a failure, and returns it unchanged either
 * way, so that a call can be wrapped without altering its outcome.
 */
#include "device/graphics/failure_log.h"

#include "base/log/log.h"

using platform::Result;

Result LogIfFailed(std::string_view operation, Result result) {
  if (failed(result)) LogPrintf("%s: %s", operation, result_name(result));
  return result;
}

Result LogIfFailed(std::string_view operation, Result result, std::string_view name) {
  if (failed(result)) LogPrintf("%s: %s \"%s\"", operation, result_name(result), name.empty() ? "no name" : name);
  return result;
}

Result LogIfLoadFailed(std::string_view operation, Result result, std::string_view path) {
  return LogIfFailed(operation, result, path.empty() ? "(NULL)" : path);
}
