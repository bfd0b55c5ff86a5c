#pragma once

#include <string_view>

/// Plays a sound of the sound folder once, at the player's level for effects: `PlayEffect("se001")`.
void PlayEffect(std::string_view name);
