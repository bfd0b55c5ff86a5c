#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/message.h"

namespace platform {

struct MenuItem;

/// A menu bar or one of its popups. It is plain data: the host reads it anew whenever it shows it.
struct Menu {
  std::vector<MenuItem> items;

  /// The item with a command, here or in a submenu; null when there is none.
  MenuItem* find(uint32_t command);

  /// The menu that directly holds the item with a command.
  Menu* holder_of(uint32_t command);

  // These do nothing when no item has the command.
  void enable(uint32_t command, bool enabled);
  void check(uint32_t command, bool checked);
  void remove(uint32_t command);
};

/// An item without text is a separator.
struct MenuItem {
  std::string text;  ///< "&" marks the access key, and a tab leads to the shortcut's name.
  uint32_t command = 0;
  Menu submenu;
  bool enabled = true;
  bool checked = false;
  bool is_default = false;  ///< It stands out from the others.
  bool close_icon = false;  ///< It bears the desktop's sign for closing a window.
};

/// A key combination that stands for a command.
struct Accelerator {
  uint8_t key;  ///< The virtual key.
  Modifiers modifiers;
  uint32_t command;
};

}  // namespace platform
