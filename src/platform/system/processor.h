#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/// What an x86 processor says of itself. A leaf that it lacks reads as zeros.
struct CpuId {
  std::string vendor;
  std::string brand;
  uint32_t version = 0;       ///< Leaf 1, EAX.
  uint32_t basic_ebx = 0;     ///< Leaf 1.
  uint32_t basic_ecx = 0;     ///< Leaf 1.
  uint32_t basic_edx = 0;     ///< Leaf 1.
  uint32_t leaf7_ebx = 0;     ///< Leaf 7.
  uint32_t extended_ecx = 0;  ///< Leaf 0x80000001.
  uint32_t extended_edx = 0;  ///< Leaf 0x80000001.
};

/// Nothing on other processors.
std::optional<CpuId> read_cpu_id();

/// The rate of the time-stamp counter in hertz, measured over a few milliseconds; 0 where there is none.
double measure_processor_frequency();

// Each is at least 1.
int count_physical_cores();
int count_logical_threads();

/// The processors of the system that are at work, a bit for each of the first 64; none when that cannot be read.
std::optional<uint64_t> system_affinity_mask();

}  // namespace platform
