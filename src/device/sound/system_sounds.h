#pragma once

/// The clicks with which windows and menus answer the player: "se001" to "se004" of the sound folder.
enum class SystemSound { Confirm = 1, Cancel = 2, Refuse = 3, Move = 4 };

/// Plays it once at the level of the sound effects. Without a sound device it does nothing.
void PlaySystemSound(SystemSound sound);
