#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/system/machine.h"
#include "platform/system/processor.h"

/// The versions of the system that the game's own tests ask about; each bit implies those below it.
namespace os_flag {

enum : uint32_t {
  vista_or_later = 0x1,
  seven_or_later = 0x2,
  eight_or_later = 0x4,
  eight_one_or_later = 0x8,
  ten_or_later = 0x10,
};

}  // namespace os_flag

/// What the game runs on.
struct SystemInformation {
  std::optional<platform::CpuId> cpu;
  std::string processor_name;
  uint32_t processor_frequency = 0;  ///< In steps of 10 kHz; 0 when it cannot be measured.
  int physical_cores = 1;
  int logical_threads = 1;
  /// Processors 0, 1, 2 and on that the system has at work, up to the first gap; at most 32.
  int logical_processors = 1;
  std::string operating_system;
  uint32_t os_flags = 0;  ///< Of `os_flag`.
  std::string language;
  uint64_t physical_memory = 0;
  std::map<char, platform::Volume> drives;  ///< The game's drives, by capital letter.
};

/// The first call probes the machine and writes the report that opens the log.
const SystemInformation& GetSystemInformation();

uint64_t GetTotalPhysicalMemory();

/// 1, and 1 more for each bit of the mask from bit 1 up to its first clear bit; at most 32.
int CountLogicalProcessors(std::optional<uint64_t> system_affinity_mask);
