#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/screen/window_messages.h"

// The places into which a game is saved: first the player's own, then those that save points fill in turn.

inline constexpr int slot_count = command_id::load_slots;
inline constexpr int player_slot_count = command_id::save_slots;
inline constexpr int first_auto_slot = player_slot_count;
inline constexpr int last_auto_slot = slot_count - 1;
inline constexpr int quick_slot = 0;
inline constexpr int no_slot = -1;

constexpr bool IsSlot(int slot) { return slot >= 0 && slot < slot_count; }
constexpr bool IsPlayerSlot(int slot) { return slot >= 0 && slot < player_slot_count; }

// The main window's commands for a slot, or 0 for what is no slot.
constexpr uint32_t SaveCommandOf(int slot) { return IsSlot(slot) ? command_id::first_save_slot + slot : 0; }
constexpr uint32_t LoadCommandOf(int slot) { return IsSlot(slot) ? command_id::first_load_slot + slot : 0; }

// The other way round; `no_slot` for any other command.
int SaveCommandToSlot(uint32_t command);
int LoadCommandToSlot(uint32_t command);

/// The number in the names of a slot's files, and the one that the player is told.
constexpr int SlotNumber(int slot) { return slot + 1; }

inline constexpr std::string_view body_extension = ".dat";
inline constexpr std::string_view thumbnail_extension = ".bmp";

std::string SaveSlotPath(int slot, std::string_view extension = body_extension);
