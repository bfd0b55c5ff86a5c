#pragma once

#include "vlib/thread/critical_section.h"

/// Guards the live fonts, the list of glyph caches and the icon sheets. Never destroyed, since global fonts take it as
/// the process ends.
inline velmo::critical_section_t& FontLock() {
  static auto& lock = *new velmo::critical_section_t;
  return lock;
}
