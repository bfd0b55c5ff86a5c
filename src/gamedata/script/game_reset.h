#pragma once

#include "base/object/hook.h"

namespace velmo::battle::port {

/// Ends the running battle, if there is one.
inline Hook<void()> TerminateBattleHook;

/// Forgets the game that is being played: its battle, the player's data, and with that the tables, unless a script
/// still holds a part of it.
void reset_game();

}  // namespace velmo::battle::port
