#pragma once

#include "vlib/thread/critical_section.h"

namespace menu2 {

/// Guards the widget registry, the advancables and the pass that draws the widgets.
inline velmo::critical_section_t& GetSharedLock() {
  static velmo::critical_section_t section;
  return section;
}

}  // namespace menu2
