#pragma once

#include <cstdint>
#include <string>

#include "platform/system/processor.h"

// What the numbers that a processor reports mean, in the words of the support report.

struct ProcessorSignature {
  explicit ProcessorSignature(const platform::CpuId& cpu);

  uint32_t type;
  uint32_t family;
  uint32_t model;
  uint32_t stepping;
};

/// Each name is followed by a space. Of a line of features that build on each other, only the latest is named.
std::string DescribeProcessorFeatures(const platform::CpuId& cpu);

/// The brand text, or a name made from the numbers for a processor that has none.
std::string DescribeProcessor(const platform::CpuId& cpu);

/// `frequency` counts steps of 10 kHz. Such as "3.40GHz".
std::string FormatProcessorFrequency(uint32_t frequency);
