#pragma once

#include "vlib/thread/critical_section.h"

/// Guards the lists of device resources, the reset callbacks, the active effect and the image-file cache. A device
/// reset holds it from start to end.
inline velmo::critical_section_t ResourceLock;
