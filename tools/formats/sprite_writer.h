#pragma once

#include "device/sprite/sprite_file.h"
#include "device/sprite/sprite_layout.h"
#include "platform/data/bytes.h"

namespace formats {

/// The bytes of a ".spr" file of version 2 to 5. An older version leaves out what it cannot hold: version 4 the
/// rotation and scale of cells, version 3 all but two points of a frame, version 2 all points. A frame's cells must
/// stand together. Throws when a name, number or text does not fit its field.
platform::Bytes write_sprite(const SpriteFile& sprite, int version = sprite_layout::offset_table_version);

}  // namespace formats
