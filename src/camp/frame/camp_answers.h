#pragma once

#include <functional>

#include "menu/tree/game_menu.h"

// How camp screens answer a confirm or a cancel. In a list, "-やめる-" and a cancel leave the screen and any other row
// is chosen; in a question, every answer is final.

/// A confirm or a cancel of a camp list: a confirm of the back row and a cancel play the confirm or the cancel sound
/// and `close` the screen; a confirm of another row calls `choose`, which plays its own sound. True when the screen
/// closed.
bool AnswerCampList(CMenuWindow& window, const MenuEvent& event,
                    const std::function<void(const CMenuWindowItem&)>& choose, const std::function<void()>& close);

/// The rows "はい" and "いいえ", with the cursor on "いいえ", and the focus on the question.
void AddCampYesNo(CGameMenu& question);

/// A confirm or a cancel of a question: a confirm plays the confirm sound and calls `yes`, unless it is of the back
/// row; the back row and a cancel, which plays the cancel sound, close the question to its parent. True for both.
bool AnswerCampQuestion(CMenuWindow& window, const MenuEvent& event, CGameMenu& question,
                        const std::function<void()>& yes);
