/*
 * Turns raw CPUID data into readable text: a processor name, a list of features and a frequency.
 * DescribeProcessor prefers the brand string that the processor reports. Without one it combines
 * the vendor's name with a model name, found by brand index or else by family and model, and
 * finally falls back to the bare signature numbers. Model names are kept as UTF-8 in the tables
 * and converted to Shift-JIS on the way out.
 */
#include "base/system/processor_description.h"

#include <fmt/printf.h>

#include <algorithm>
#include <sstream>

#include "platform/text/sjis.h"

using platform::CpuId;

namespace {

// Must keep the order of the rows in vendors, because VendorOf returns a row index as this type.
// The unknown vendor stays last, since it ends the search.
enum Vendor { intel, amd, cyrix, centaur, rise, nexgen, transmeta, umc, sis, national, via, unknown_vendor };

constexpr struct {
  std::string_view id;
  std::string_view name;
} vendors[] = {
    {"GenuineIntel", "Intel "},
    {"AuthenticAMD", "AMD "},
    {"CyrixInstead", "Cyrix "},
    {"CentaurHauls", "IDT/Centaur "},
    {"RiseRiseRise", "Rise "},
    {"NexGenDriven", "NexGen "},
    {"GenuineTMx86", "Transmeta "},
    {"UMC UMC UMC ", "UMC "},
    {"SiS SiS SiS ", "SiS "},
    {"Geode by NSC", "National Semiconductor "},
    {"VIA VIA VIA ", "VIA Technologies "},
    {"", "Unknown "},
};

// A row covers the models up to last_model that earlier rows of its vendor and family do not. Rows
// must therefore stay in ascending order of model: Intel family 6, model 9 passes the row for 8
// and takes the one for 10.
constexpr struct {
  Vendor vendor;
  uint32_t family;
  uint32_t last_model;
  std::string_view utf8_name;
} models[] = {
    {intel, 4, 1, "Intel486(tm) DX"},
    {intel, 4, 2, "Intel486 SX"},
    {intel, 4, 3, "IntelDX2"},
    {intel, 4, 4, "Intel486SL"},
    {intel, 4, 5, "IntelSX2"},
    {intel, 4, 7, "Write-Back Enhanced IntelDX2"},
    {intel, 4, 8, "IntelDX4"},
    {intel, 5, 3, "Pentium"},
    {intel, 5, 4, "Pentium with MMX technology"},
    {intel, 6, 1, "Pentium Pro"},
    {intel, 6, 3, "PentiumⅡ"},
    {intel, 6, 5, "PentiumⅡ or Celeron or Xeon"},
    {intel, 6, 6, "Celeron w/128KB L2"},
    {intel, 6, 7, "PentiumⅢ or Xeon"},
    {intel, 6, 8, "PentiumⅢ or Xeon or Celeron"},
    {intel, 6, 10, "PentiumⅢ Xeon"},
    {intel, 6, 11, "PentiumⅢ"},
    {intel, 15, 2, "Pentium4"},
    {amd, 4, 0, "Am486 or Am5x86"},
    {amd, 5, 3, "K5"},
    {amd, 5, 7, "K6"},
    {amd, 5, 8, "K6-2"},
    {amd, 5, 9, "K6-III"},
    {amd, 6, 0, "K7 ES"},
    {amd, 6, 2, "Athlon"},
    {amd, 6, 3, "Dulon"},
    {amd, 6, 6, "Athlon"},
    {amd, 6, 7, "Dulon"},
    {cyrix, 4, 4, "MediaGX"},
    {cyrix, 5, 2, "6x86"},
    {cyrix, 5, 4, "GXm"},
    {cyrix, 6, 0, "6x86MX or MII"},
    {cyrix, 6, 6, "Ⅲ"},
    {centaur, 5, 4, "WinChip C6"},
    {centaur, 5, 8, "WinChip 2"},
    {centaur, 5, 9, "WinChip 3"},
    {rise, 5, 2, "mP6"},
    {rise, 5, 9, "mP6-II"},
    {nexgen, 5, 0, "Nx586"},
    {transmeta, 5, 4, "Crusoe"},
    {transmeta, 15, 2, "Efficeon"},
    {transmeta, 15, 3, "Efficeon"},
    {unknown_vendor, 0, 0, "Unknown"},
};

constexpr std::string_view utf8_names_by_brand_index[16] = {
    "",         "Celeron",  "PentiumⅢ",        "PentiumⅢ Xeon or Celeron",
    "PentiumⅢ", "",         "PentiumⅢ mobile", "Celeron mobile",
    "Pentium4", "Pentium4", "Pentium4",        "Pentium4 Xeon",
    "",         "",         "Pentium4 Xeon",   "",
};

// Indexed by the signature's type, whose two bits can only give 0 to 3.
constexpr std::string_view type_suffixes[] = {"", " OverDrive", " Dual", " ???"};

// The count must stay below 32 for the mask's shift to be valid. Bits(0x683, 4, 4) gives 8, the
// model in that signature.
constexpr uint32_t Bits(uint32_t word, int first, int count = 1) { return word >> first & ((1u << count) - 1); }

Vendor VendorOf(const CpuId& cpu) {
  int vendor = 0;
  while (vendor != unknown_vendor && vendors[vendor].id != cpu.vendor) ++vendor;
  return static_cast<Vendor>(vendor);
}

std::string_view Utf8ModelName(const CpuId& cpu) {
  const uint32_t brand_index = Bits(cpu.basic_ebx, 0, 8);
  // Index 0 means that the processor gives none. An index with an empty entry, such as 5, returns
  // an empty name without searching the models.
  if (brand_index > 0 && brand_index < std::size(utf8_names_by_brand_index))
    return utf8_names_by_brand_index[brand_index];

  const ProcessorSignature signature(cpu);
  for (const auto& row : models) {
    if (row.vendor == VendorOf(cpu) && row.family == signature.family && row.last_model >= signature.model) {
      return row.utf8_name;
    }
  }
  // An empty name makes DescribeProcessor print the signature numbers.
  return {};
}

std::string WithSingleSpaces(const std::string& text) {
  std::string result;
  std::istringstream words(text);
  // Extraction skips any run of white space, so padding at both ends disappears too, and a blank
  // brand string becomes empty.
  for (std::string word; words >> word;) result += result.empty() ? word : ' ' + word;
  return result;
}

}  // namespace

// Splits the version word into its base fields: 0x683 is type 0, family 6, model 8, stepping 3.
ProcessorSignature::ProcessorSignature(const CpuId& cpu)
    : type(Bits(cpu.version, 12, 2)),
      family(Bits(cpu.version, 8, 4)),
      model(Bits(cpu.version, 4, 4)),
      stepping(Bits(cpu.version, 0, 4)) {}

std::string DescribeProcessorFeatures(const CpuId& cpu) {
  std::string names;
  // Adds the name of the first feature in the list whose bit is set, or nothing. Lists therefore
  // run from the newest feature to the oldest: with SSE3 and SSE2 both set, only "SSE3 " is added.
  const auto name_first_of = [&](std::initializer_list<std::pair<const char*, uint32_t>> features) {
    const auto found = std::ranges::find_if(features, [](const auto& feature) { return feature.second != 0; });
    if (found != features.end()) names += found->first;
  };

  const Vendor vendor = VendorOf(cpu);
  // For other vendors these words are zero, so the AMD-only features below are never named for
  // them.
  const uint32_t amd_ecx = vendor == amd ? cpu.extended_ecx : 0;
  const uint32_t amd_edx = vendor == amd ? cpu.extended_edx : 0;
  name_first_of({{"FPU ", Bits(cpu.basic_edx, 0)}});
  name_first_of({{"TimeStamp ", Bits(cpu.basic_edx, 4)}});
  name_first_of({{"MMX(AMD) ", Bits(amd_edx, 22)}, {"MMX ", Bits(cpu.basic_edx, 23)}});
  name_first_of({{"SSE4.2 ", Bits(cpu.basic_ecx, 20)},
                 {"SSE4.1 ", Bits(cpu.basic_ecx, 19)},
                 {"SSE4A ", Bits(amd_ecx, 6)},
                 {"SSSE3 ", Bits(cpu.basic_ecx, 9)},
                 {"SSE3 ", Bits(cpu.basic_ecx, 0)},
                 {"SSE2 ", Bits(cpu.basic_edx, 26)},
                 {"SSE ", Bits(cpu.basic_edx, 25)}});
  name_first_of({{"AVX2 ", Bits(cpu.leaf7_ebx, 5)}, {"AVX ", Bits(cpu.basic_ecx, 28)}});
  name_first_of({{"FMA ", Bits(cpu.basic_ecx, 12)}});
  name_first_of({{"FMA4 ", Bits(amd_ecx, 16)}});
  name_first_of({{"3DNow!(Ex) ", Bits(amd_edx, 30)}, {"3DNow! ", Bits(amd_edx, 31)}});
  name_first_of({{"3DNowPrefetch ", Bits(amd_ecx, 8)}});
  // Reads the unmasked word, because this bit counts for every vendor; only the name differs.
  name_first_of({{vendor == intel ? "Intel64 " : vendor == amd ? "AMD64 " : "x86-64 ", Bits(cpu.extended_edx, 29)}});
  return names;
}

std::string DescribeProcessor(const CpuId& cpu) {
  if (std::string brand = WithSingleSpaces(cpu.brand); !brand.empty()) return brand;

  const ProcessorSignature signature(cpu);
  const std::string_view vendor = vendors[VendorOf(cpu)].name;
  const std::string model = sjis::from_utf8(Utf8ModelName(cpu));
  // The vendor's name ends with a space and a suffix begins with one, so the parts join directly,
  // as in "Intel Pentium OverDrive Processor".
  if (!model.empty()) return fmt::sprintf("%s%s%s Processor", vendor, model, type_suffixes[signature.type]);
  return fmt::sprintf("%s Unknown Processor (Type:%02d Family:%d, Model:%d)", vendor, signature.type, signature.family,
                      signature.model);
}

std::string FormatProcessorFrequency(uint32_t frequency) {
  // The frequency is in hundredths of a megahertz, so 26666 is shown as 266.66MHz.
  constexpr uint32_t megahertz = 100;
  constexpr uint32_t gigahertz = 1000 * megahertz;
  if (frequency < gigahertz) return fmt::sprintf("%d.%02dMHz", frequency / megahertz, frequency % megahertz);
  // Further digits are cut off, not rounded: 340000 gives 3.40GHz and 299999 gives 2.99GHz.
  return fmt::sprintf("%d.%02dGHz", frequency / gigahertz, frequency % gigahertz / (gigahertz / 100));
}
