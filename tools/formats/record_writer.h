#pragma once

#include <string_view>

#include "platform/data/bytes.h"

namespace formats {

/// An "FLD1" file around records that lie back to back.
platform::Bytes record_file(platform::ByteView records, size_t record_size);

/// A record file from its layout and rows in JSON, as docs/sample.md describes them. Throws what is wrong with them.
///
///     {"size": 8, "fields": ["u32 id", "i16[2] range"], "records": [{"id": "0x100", "range": [1, 3]}]}
platform::Bytes record_file_from_json(std::string_view json);

}  // namespace formats
