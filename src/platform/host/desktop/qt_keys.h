#pragma once

#include "platform/host/keys.h"

class QKeyEvent;

namespace platform {

/// The scan code follows the key's place, and the meaning the user's layout.
Key key_of(const QKeyEvent& event);

}  // namespace platform
