#pragma once

#include <optional>

#include "platform/data/bytes.h"

// A blob is a block of deflated bytes behind a header that gives its sizes. See docs/formats/blob.md.

constexpr int default_compression = -1;

/// `level` is 0 to 9, or the default.
std::optional<platform::Bytes> CompressBlob(int level, platform::ByteView data);

/// Nothing when the blob is cut short or damaged. Bytes that follow it are ignored.
std::optional<platform::Bytes> UncompressBlob(platform::ByteView blob);
