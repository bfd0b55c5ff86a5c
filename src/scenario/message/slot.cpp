/*
 * Holds both window slots for the whole run; a reset slot's font gets the line height as its
 * height.
 */
#include "scenario/message/slot.h"

#include "scenario/message/metrics.h"

std::array<WindowSlot, 2>& WindowSlots() {
  static std::array<WindowSlot, 2> slots;
  return slots;
}

void ResetWindowSlot(WindowSlot& slot) {
  slot = {};
  slot.font.log_font.height = MessageLineHeight();
}

void ResetWindowSlots() {
  for (WindowSlot& slot : WindowSlots()) ResetWindowSlot(slot);
}
