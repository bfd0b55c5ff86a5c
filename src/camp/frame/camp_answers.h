#pragma once

#include <functional>

#include "menu/tree/game_menu.h"

// How camp lists answer a confirm or a cancel: "-やめる-" and a cancel leave the screen, and any other row is chosen.

/// A confirm or a cancel of a camp list: a confirm of the back row and a cancel play the confirm or the cancel sound
/// and `close` the screen; a confirm of another row calls `choose`, which plays its own sound. True when the screen
/// closed.
bool AnswerCampList(CMenuWindow& window, const MenuEvent& event,
                    const std::function<void(const CMenuWindowItem&)>& choose, const std::function<void()>& close);
