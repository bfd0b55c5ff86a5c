/*
 * Checks the texts and numbers that describe the program and the machine. Most tests pass in
 * made-up data, so their results do not depend on the computer; the last probes the real one and
 * compares what it finds with the log.
 */
#include <gmock/gmock.h>

#include "base/support/game_folder.h"
#include "base/system/processor_description.h"
#include "base/system/product.h"
#include "base/system/system_information.h"
#include "base/system/system_report.h"
#include "platform/text/sjis.h"

namespace {

using platform::CpuId;
using platform::Volume;

TEST(Product, WritesItsVersionInThreeWays) {
  // The high byte is the first number, the low byte ten times the second plus the third: 2 * 10 +
  // 3 is 0x17. Each stops at 255, so 300 and 30 * 10 both give 0xFF.
  EXPECT_EQ(GetVersionWord({1, 2, 3}), 0x0117);
  EXPECT_EQ(GetVersionWord({300, 30, 0}), 0xFFFF);
  EXPECT_EQ(GetVersionNumber({1, 2, 3}), 0x01020003u);
  EXPECT_EQ(GetAboutText({.copyright = u"Us", .version = {1, 2, 3}}), u"Vantoria Ver.1.02c\r\nCopyright Us");
}

TEST(Processor, IsNamedByItsBrandOrItsNumbers) {
  // 0x1620 reads as type 1, family 6, model 2, stepping 0, and 0x05A0 as family 5, model 10. A
  // brand text is used with its spaces tidied; without one, numbers that match no known name are
  // printed themselves.
  const std::pair<CpuId, std::string> cases[] = {
      {{"GenuineIntel", "  Fast   Chip "}, "Fast Chip"},
      {{"GenuineIntel", "", 0x1620}, "Intel PentiumⅡ OverDrive Processor"_sjis},
      {{"GenuineIntel", "", 0x0620, 7}, "Intel Celeron mobile Processor"},
      {{"GenuineIntel", "", 0x0620, 5}, "Intel  Unknown Processor (Type:00 Family:6, Model:2)"},
      {{"Homemade", "", 0x05A0}, "Unknown  Unknown Processor (Type:00 Family:5, Model:10)"},
  };
  for (const auto& [cpu, name] : cases) EXPECT_EQ(DescribeProcessor(cpu), name);
}

TEST(Processor, NamesTheLatestFeaturesOfItsVendor) {
  const auto with_everything = [](const char* vendor) {
    // Every bit of the feature words is set, so a name missing from the result was left out by
    // choice: SSE4.2 stands for the older SSE levels, and FMA4 appears for AMD alone.
    return DescribeProcessorFeatures({vendor, "", 0, 0, ~0u, ~0u, ~0u, ~0u, ~0u});
  };
  EXPECT_EQ(with_everything("GenuineIntel"), "FPU TimeStamp MMX SSE4.2 AVX2 FMA Intel64 ");
  EXPECT_EQ(with_everything("AuthenticAMD"),
            "FPU TimeStamp MMX(AMD) SSE4.2 AVX2 FMA FMA4 3DNow!(Ex) 3DNowPrefetch AMD64 ");
}

TEST(SystemReport, LinesUpItsValues) {
  const GameFolder folder;
  // 0x06A3 gives family 6, model 0x0a and stepping 3. The frequency is in units of 10 kHz and is
  // cut, not rounded: 305,999 prints as 3.05.
  LogSystemReport({.cpu = CpuId{.vendor = "Homemade", .version = 0x06A3, .basic_edx = 1},
                   .processor_name = "Chip",
                   .processor_frequency = 305'999,
                   .logical_threads = 2,
                   .logical_processors = 2,
                   .operating_system = "Linux",
                   .language = "Japanese",
                   .physical_memory = 1 << 30,
                   .drives = {{'G', {Volume::Type::Fixed, 1 << 20, 2048, true}}, {'T', {Volume::Type::Memory}}}});
  EXPECT_EQ(folder.log(),
            "\r\n[Information]\r\n"
            "CPU Vendor:    Homemade\r\n"
            "CPU Feature:   FPU \r\n"
            "CPU ID:        Type:00 Family:06 Model:0a Stepping:03\r\n"
            "CPU Detected:  Chip\r\n"
            "CPU Frequency: 3.05GHz\r\n"
            "CPU Number of  Logical threads:    2\r\n"
            "               Logical processors: 2\r\n"
            "OS:            Linux\r\n"
            "Language:      Japanese\r\n"
            "Memory:        1.00GB\r\n"
            "Drive List:    G: HDD 1.00MB(free: 2KB), system\r\n"
            "               T: RAM Drive, temporary\r\n");
}

TEST(SystemReport, CountsTheProcessorsUpToTheFirstGapInTheMask) {
  // 0b1011 has bits 0 and 1 set before the gap at bit 2, so it counts 2; 0b1101 stops after bit 0.
  // No mask counts as 1, and 64 set bits stop at 32.
  const std::pair<std::optional<uint64_t>, int> cases[] = {{std::nullopt, 1}, {0b1, 1},    {0b1111, 4},
                                                           {0b1011, 2},       {0b1101, 1}, {~uint64_t{0}, 32}};
  for (const auto& [mask, count] : cases) EXPECT_EQ(CountLogicalProcessors(mask), count) << mask.value_or(0);
}

TEST(SystemReport, ProbesThisMachineOnce) {
  // Has to exist before the first probe, which writes its report into this folder's log.
  const GameFolder folder;
  const SystemInformation& system = GetSystemInformation();
  EXPECT_GT(system.physical_memory, 0u);
  EXPECT_TRUE(system.os_flags & os_flag::vista_or_later && system.os_flags & os_flag::eight_or_later)
      << "composition is the system's, and movies take the newer player";
  EXPECT_THAT(system.drives, testing::Contains(testing::Key('T')));

  const std::string report = folder.log();
  EXPECT_THAT(report, testing::HasSubstr(system.operating_system));
  GetSystemInformation();
  EXPECT_EQ(folder.log(), report);
}

}  // namespace
