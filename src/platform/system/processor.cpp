#include "platform/system/processor.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>

#include "platform/data/bytes.h"

#ifdef __x86_64__
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace platform {

#ifdef __x86_64__

namespace {

constexpr uint32_t extended_features_leaf = 0x80000001;
constexpr uint32_t first_brand_leaf = 0x80000002;

// The order of the fields matters: the brand is read straight from the memory of three such
// leaves, EAX first.
struct Leaf {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// __get_cpuid_count leaves the registers untouched when the processor lacks the leaf, so the zeros
// of a fresh Leaf remain. Leaf 7 has subleaves, and the one read is 0.
Leaf read_leaf(uint32_t number) {
  Leaf leaf;
  __get_cpuid_count(number, 0, &leaf.eax, &leaf.ebx, &leaf.ecx, &leaf.edx);
  return leaf;
}

// Takes the registers' bytes as they lie in memory, up to the first zero byte. Leaves that read as
// zeros thus give an empty text.
std::string registers_as_text(const auto& registers) {
  const std::string_view text = as_text(object_bytes(registers));
  return std::string(text.substr(0, text.find('\0')));
}

// Spins rather than sleeps, and divides by the time that really passed, so overshooting the sample
// time does no harm: 1,500,000 counts in 0.0005 s are 3 GHz.
double sample_frequency() {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::microseconds sample_time{500};

  const Clock::time_point start = Clock::now();
  const uint64_t first_count = __rdtsc();
  std::chrono::duration<double> elapsed{};
  while (elapsed < sample_time) elapsed = Clock::now() - start;
  return static_cast<double>(__rdtsc() - first_count) / elapsed.count();
}

}  // namespace

std::optional<CpuId> read_cpu_id() {
  const Leaf vendor = read_leaf(0);
  const Leaf basic = read_leaf(1);
  const Leaf extended = read_leaf(extended_features_leaf);
  const std::array brand{read_leaf(first_brand_leaf), read_leaf(first_brand_leaf + 1), read_leaf(first_brand_leaf + 2)};
  return CpuId{.vendor = registers_as_text(std::array{vendor.ebx, vendor.edx, vendor.ecx}),
               .brand = registers_as_text(brand),
               .version = basic.eax,
               .basic_ebx = basic.ebx,
               .basic_ecx = basic.ecx,
               .basic_edx = basic.edx,
               .leaf7_ebx = read_leaf(7).ebx,
               .extended_ecx = extended.ecx,
               .extended_edx = extended.edx};
}

// The median leaves out a sample in which the thread was interrupted.
double measure_processor_frequency() {
  std::array<double, 5> samples;
  std::ranges::generate(samples, sample_frequency);
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

#else

std::optional<CpuId> read_cpu_id() { return std::nullopt; }

double measure_processor_frequency() { return 0; }

#endif

// Threads of one core have the same sibling list, so the set keeps one entry for each core: if
// cpu0 and cpu4 both read "0,4", they count once. A processor whose file cannot be read is passed
// over.
int count_physical_cores() {
  std::set<std::string> cores;
  const long threads = sysconf(_SC_NPROCESSORS_CONF);
  for (long thread = 0; thread < threads; ++thread) {
    std::ifstream file(fmt::format("/sys/devices/system/cpu/cpu{}/topology/thread_siblings_list", thread));
    if (std::string siblings; file >> siblings) cores.insert(siblings);
  }
  return std::max(static_cast<int>(cores.size()), 1);
}

int count_logical_threads() { return std::max(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)), 1); }

std::optional<uint64_t> system_affinity_mask() {
  // A list of numbers and ranges, such as "0-3,6".
  std::ifstream file("/sys/devices/system/cpu/online");
  uint64_t mask = 0;
  for (std::string range; std::getline(file, range, ',');) {
    unsigned first = 0, last = 0;
    const int read = std::sscanf(range.c_str(), "%u-%u", &first, &last);
    if (read < 1) return std::nullopt;
    if (read == 1) last = first;
    // "0-3,6" gives 0x0F and then 0x40, together 0x4F. The limit of 63 keeps the shift within the
    // mask's width.
    for (unsigned cpu = first; cpu <= std::min(last, 63u); ++cpu) mask |= uint64_t{1} << cpu;
  }
  // An unreadable file also ends here, since the loop then never runs.
  if (mask == 0) return std::nullopt;
  return mask;
}

}  // namespace platform
