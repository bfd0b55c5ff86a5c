/*
 * Maps each recently started name to its remaining blocked seconds, which UpdateSeRepeatGuard
 * counts down until the entry is dropped.
 */
#include "effect/sound/repeat_guard.h"

#include <map>
#include <string>

namespace {

constexpr double blocked_seconds = 0.05;

std::map<std::string, double> seconds_left;

}  // namespace

// emplace leaves an existing entry alone, so refused calls do not prolong the block.
bool CheckSeRepeatGuard(std::string_view name) { return seconds_left.emplace(name, blocked_seconds).second; }

void UpdateSeRepeatGuard(double dt) {
  for (auto& [name, seconds] : seconds_left) seconds -= dt;
  std::erase_if(seconds_left, [](const auto& entry) { return entry.second <= 0; });
}

void ClearSeRepeatGuard() { seconds_left.clear(); }
