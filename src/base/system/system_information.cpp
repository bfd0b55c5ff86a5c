/*
 * Gathers what the platform layer tells of the machine into one `SystemInformation`. The first
 * call to `GetSystemInformation` probes and logs the report; later calls return the same object,
 * so changes such as a drive plugged in afterwards do not show.
 */
#include "base/system/system_information.h"

#include <algorithm>

#include "base/system/processor_description.h"
#include "base/system/system_report.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"

namespace {

constexpr int max_logical_processors = 32;
constexpr double hertz_per_frequency_step = 10'000;
constexpr size_t max_operating_system_size = 255;
constexpr size_t max_language_size = 31;

// Letters without a volume get no entry, so an empty map means that no drive was found.
std::map<char, platform::Volume> ProbeDrives() {
  std::map<char, platform::Volume> drives;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (const auto volume = platform::volume_of(std::string{letter, ':', '\\'})) drives[letter] = *volume;
  }
  return drives;
}

SystemInformation Probe() {
  SystemInformation system;
  system.cpu = platform::read_cpu_id();
  // Without a processor identity the name stays empty, and the report leaves out the processor's
  // lines.
  if (system.cpu) system.processor_name = DescribeProcessor(*system.cpu);
  // 3.4 GHz becomes 340,000 steps.
  system.processor_frequency =
      math::truncate_unsigned(platform::measure_processor_frequency() / hertz_per_frequency_step);
  system.physical_cores = platform::count_physical_cores();
  system.logical_threads = platform::count_logical_threads();
  system.logical_processors = CountLogicalProcessors(platform::system_affinity_mask());
  system.operating_system = sjis::truncate(platform::operating_system_name(), max_operating_system_size);
  // The platform layer gives the game what the newest of those systems does.
  system.os_flags = os_flag::vista_or_later | os_flag::seven_or_later | os_flag::eight_or_later |
                    os_flag::eight_one_or_later | os_flag::ten_or_later;
  system.language = sjis::truncate(platform::language_name(), max_language_size);
  system.physical_memory = GetTotalPhysicalMemory();
  system.drives = ProbeDrives();
  return system;
}

}  // namespace

const SystemInformation& GetSystemInformation() {
  // The report is written while `system` is still being initialised. Logging code must therefore
  // use the `probed` it is handed: calling `GetSystemInformation` from there would enter the same
  // initialisation again.
  static const SystemInformation system = [] {
    SystemInformation probed = Probe();
    LogSystemReport(probed);
    return probed;
  }();
  return system;
}

uint64_t GetTotalPhysicalMemory() { return platform::physical_memory_size(); }

// Bit 0 is not looked at, so a mask of 0 still counts 1. 0b10111 gives 3: bits 1 and 2 count, bit
// 3 ends the run, and bit 4 is not reached. The limit of 32 also keeps the shift below the mask's
// width.
int CountLogicalProcessors(std::optional<uint64_t> system_affinity_mask) {
  int count = 1;
  if (!system_affinity_mask) return count;
  while (count < max_logical_processors && (*system_affinity_mask >> count & 1)) ++count;
  return count;
}
