#pragma once

#include <string>
#include <vector>

#include "platform/settings/setting.h"

/// The pads that the player can choose from: the four gamepad ports, and then every controller.
struct PadDeviceLists {
  std::vector<std::string> labels;
  std::vector<platform::Setting> identities;  ///< A last label that only asks for a choice has none.
  int selected = -1;
};

/// Empty unless the pad is enabled and the player wants to choose it.
PadDeviceLists ListPadDevices();

void SetPadIdentity(const platform::Setting& identity);
void ResetPadSettings();
