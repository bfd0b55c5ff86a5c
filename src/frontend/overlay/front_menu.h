#pragma once

#include <memory>

#include "menu/menu2/grid/menu2.h"

// The grid menus of the front end share their look and their sounds with the rest of the game.

/// A modal grid menu above all others, which plays the move sound as its cursor moves.
std::shared_ptr<menu2::CMenu2> MakeFrontMenu(menu2::DecideCallback on_decide,
                                             math::Vector2 position = menu2::both_automatic,
                                             math::Vector2 size = menu2::both_automatic);

/// A row to pick, or a grey one that the cursor passes by.
menu2::CMenu2Item ChoiceRow(std::string_view label, intptr_t value, bool enabled = true);

/// A row that only says something.
menu2::CMenu2Item TextRow(std::string_view text, uint32_t colour = argb::white);
