#pragma once

#include "gamedata/player/user_dat.h"
#include "platform/data/bytes.h"
#include "vlib/packed/value.h"

/// The player's data as the bytes of a save. docs/formats/user-data.md describes them.
namespace velmo {

/// While there is no player's data, an empty object.
platform::Bytes save_user_data();

/// Replaces the player's data. No bytes at all reset it. Bytes that hold no object answer false and change nothing.
bool deserialize_user_data(platform::ByteView bytes);

/// Fills new, empty data. Whatever is missing or of the wrong type is passed over.
void load_user_data(user_dat_t& user_data, const deserialize_acp::value_t& root);

// The one snapshot from which a battle is retried. Restoring keeps it, and answers false when there is none.
void store_user_data_blob();
bool restore_user_data_blob();
void erase_user_data_blob();

}  // namespace velmo
