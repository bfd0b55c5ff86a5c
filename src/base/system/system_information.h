#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/system/machine.h"
#include "platform/system/processor.h"

/// What the game runs on.
struct SystemInformation {
  std::optional<platform::CpuId> cpu;
  std::string processor_name;
  uint32_t processor_frequency = 0;  ///< In steps of 10 kHz; 0 when it cannot be measured.
  int physical_cores = 1;
  int logical_threads = 1;
  int logical_processors = 1;  ///< The threads, but at most 32.
  std::string operating_system;
  std::string language;
  uint64_t physical_memory = 0;
  std::map<char, platform::Volume> drives;  ///< The game's drives, by capital letter.
};

/// The first call probes the machine and writes the report that opens the log.
const SystemInformation& GetSystemInformation();

uint64_t GetTotalPhysicalMemory();
