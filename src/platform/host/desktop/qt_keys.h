#pragma once

#include <optional>

#include "platform/host/keys.h"
#include "platform/host/message.h"

class QInputEvent;
class QKeyEvent;

namespace platform {

/// The scan code follows the key's place, and the meaning the user's layout.
Key key_of(const QKeyEvent& event);

/// The modifiers that the system says are held as the key moves, or nothing when it is a modifier itself: platforms
/// differ on whether a modifier's own press and release count it.
std::optional<Modifiers> modifiers_beside(const QKeyEvent& event);

/// The modifiers that the system says are held as a key, button, wheel or pointer moves.
Modifiers modifiers_of(const QInputEvent& event);

}  // namespace platform
