#pragma once

#include <optional>

#include "platform/data/byte_writer.h"
#include "platform/data/bytes.h"
#include "script/variables/variables.h"

// The "SCR " block, in which a save file keeps the variables. See docs/formats/variables.md.

namespace Script {

/// Appends the block of the local variables.
void GetData(platform::ByteWriter& writer);

/// Replaces a store by the block that `data` begins with, and answers what follows the block.
/// A damaged block gives nothing and leaves the store empty.
std::optional<platform::ByteView> SetData(platform::ByteView data, VariableStore& store = LocalVariables());

}  // namespace Script

/// `Script::SetData` for a game that is being loaded. It sounds the confirmation, stops the music and gives the player
/// the usual permissions back. A failure is logged.
std::optional<platform::ByteView> LoadScriptData(platform::ByteView data);
