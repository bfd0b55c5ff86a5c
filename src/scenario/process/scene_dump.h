#pragma once

#include <cstdint>
#include <string>

#include "base/object/hook.h"

/// What the log is told about the latest save point.
struct SaveHeaderSummary {
  std::string auto_save_title;
  uint32_t size = 0;
  uint32_t version = 0;
  uint16_t product_version = 0;
  std::string product_name;
  std::string file_name;
  std::string label;
};

inline Hook<SaveHeaderSummary()> SaveHeaderSummaryHook;

/// For reports of faults: logs where the game stands, from the save point to the text on the screen.
void DumpSaveHeader();
