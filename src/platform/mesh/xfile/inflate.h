#pragma once

#include "platform/data/bytes.h"

namespace mesh::xfile {

/// Unpacks what follows the header of a compressed .x file, or throws `MalformedData`.
platform::Bytes inflate_body(platform::ByteView packed);

}  // namespace mesh::xfile
