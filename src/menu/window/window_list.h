#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "base/object/ref.h"
#include "menu/window/menu_window.h"

/// The open windows, oldest first.
inline std::vector<Ref<CMenuWindow>> MenuWindowList;

/// The one window that takes input, or null. Clearing it tells no window.
inline CMenuWindow* ActiveMenuWindow = nullptr;

// These three accept any pointer, and answer whether it was that of an open window.
bool IsMenuWindowOpen(const CMenuWindow* window);
bool ActivateMenuWindow(CMenuWindow* window);
bool DestroyMenuWindow(CMenuWindow* window);

void DestroyAllMenuWindows();

/// True as well when none is open.
bool AllMenuWindowsSuspended();

/// At exit: drops the windows without telling their owners.
void ClearMenuWindowList();

/// The newest open window that is older than the one with this serial, or null.
Ref<CMenuWindow> MenuWindowBefore(uint64_t serial);

/// The visitor may open and destroy windows. Those that it opens are not visited.
template <class Visitor>
void ForEachMenuWindowNewestFirst(Visitor visit) {
  uint64_t serial = std::numeric_limits<uint64_t>::max();
  while (const Ref<CMenuWindow> window = MenuWindowBefore(serial)) {
    serial = window->Serial();
    visit(*window);
  }
}
