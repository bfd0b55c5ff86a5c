#pragma once

#include <memory>

#include "platform/host/pads.h"

namespace platform {

/// The machine's pads. Nothing is opened before the first question. A gamepad takes the lowest free port.
std::unique_ptr<Pads> make_sdl_pads();

}  // namespace platform
