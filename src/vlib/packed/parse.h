#pragma once

#include "platform/data/byte_reader.h"
#include "vlib/packed/value.h"

namespace velmo::deserialize_acp {

/// Decodes a document into a tree of views, which point into the bytes. Damaged data never throws: reading stops at
/// the first impossible point and gives what was built. A document without an array or object gives the empty view.
value_t parse(platform::ByteView bytes, bool lower_case_keys = false);

/// The same, leaving the cursor where reading stopped.
value_t parse(platform::ByteReader& cursor, bool lower_case_keys = false);

/// Null when no dictionary starts at the cursor. An entry that is cut off is dropped.
dictionary_t read_dictionary(platform::ByteReader& cursor);

}  // namespace velmo::deserialize_acp
