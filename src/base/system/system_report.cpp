/*
 * Writes a filled `SystemInformation` to the log as aligned lines of label and value. What is
 * unknown or says nothing is left out: processor lines without an identity, a frequency of 0,
 * counts of 1. The lists of counts and drives share one device: a prefix that holds the label for
 * the first line written and is then exchanged for blanks of the same width.
 */
#include "base/system/system_report.h"

#include "base/log/log.h"
#include "base/system/processor_description.h"
#include "base/text/byte_size.h"
#include "platform/files/drives.h"

using platform::Volume;

namespace {

/// Lines up the later items of a list under the first, which follows the list's label.
constexpr std::string_view list_indent = "              ";

void LogProcessor(const platform::CpuId& cpu, const SystemInformation& system) {
  const ProcessorSignature id(cpu);
  LogPrintf("CPU Vendor:    %s", cpu.vendor);
  LogPrintf("CPU Feature:   %s", DescribeProcessorFeatures(cpu));
  LogPrintf("CPU ID:        Type:%02x Family:%02x Model:%02x Stepping:%02x", id.type, id.family, id.model, id.stepping);
  LogPrintf("CPU Detected:  %s", system.processor_name);
  // 0 stands for a frequency that could not be measured.
  if (system.processor_frequency != 0) {
    LogPrintf("CPU Frequency: %s", FormatProcessorFrequency(system.processor_frequency));
  }
}

void LogProcessorCounts(const SystemInformation& system) {
  const std::pair<std::string_view, int> lines[] = {{"%s Physical cores:     %d", system.physical_cores},
                                                    {"%s Logical threads:    %d", system.logical_threads},
                                                    {"%s Logical processors: %d", system.logical_processors}};
  // The prefix is exchanged only when a line is really written, so the label goes to the first
  // count above 1, whichever that is. With 1 core and 8 threads, the threads' line carries "CPU
  // Number of".
  std::string_view prefix = "CPU Number of ";
  for (const auto& [format, count] : lines) {
    if (count > 1) LogPrintf(format, std::exchange(prefix, list_indent), count);
  }
}

void LogDrive(std::string_view prefix, char letter, const Volume& volume) {
  // Both remarks can apply to one drive, which then ends in ", system, temporary".
  std::string remarks;
  if (volume.holds_system) remarks += ", system";
  if (letter == platform::temporary_drive.front()) remarks += ", temporary";

  // Only fixed drives show sizes, such as "C: HDD 931.51GB(free: 120.00GB), system".
  switch (volume.type) {
    case Volume::Type::Fixed:
      return LogPrintf("%s %c: HDD %s(free: %s)%s", prefix, letter, FormatByteSize(volume.total_bytes),
                       FormatByteSize(volume.free_bytes), remarks);
    case Volume::Type::Removable: return LogPrintf("%s %c: %s%s", prefix, letter, "Removable", remarks);
    case Volume::Type::Remote: return LogPrintf("%s %c: Remote Drive%s", prefix, letter, remarks);
    case Volume::Type::Optical: return LogPrintf("%s %c: ODD%s", prefix, letter, remarks);
    case Volume::Type::Memory: return LogPrintf("%s %c: RAM Drive%s", prefix, letter, remarks);
  }
}

void LogDrives(const SystemInformation& system) {
  std::string_view prefix = "Drive List:   ";
  // Without drives the label still gets its line, and the loop below writes nothing.
  if (system.drives.empty()) LogPrintf("%s", prefix);
  // The map is ordered by letter, so the label goes to the lowest letter.
  for (const auto& [letter, volume] : system.drives) LogDrive(std::exchange(prefix, list_indent), letter, volume);
}

}  // namespace

void LogSystemReport(const SystemInformation& system) {
  LogPrintf("\r\n[Information]");
  if (system.cpu) LogProcessor(*system.cpu, system);
  LogProcessorCounts(system);
  LogPrintf("OS:            %s", system.operating_system);
  LogPrintf("Language:      %s", system.language);
  LogPrintf("Memory:        %s", FormatByteSize(system.physical_memory));
  LogDrives(system);
}
