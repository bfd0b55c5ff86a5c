#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/data/bytes.h"
#include "vlib/packed/tag.h"
#include "vlib/text/basic_string.h"

namespace velmo::deserialize_acp {

using dictionary_t = std::shared_ptr<const std::vector<basic_string_t>>;

/// A packed value that is neither array nor object. It stays in its buffer and is decoded on each request.
struct scalar_t {
  platform::ByteView bytes;  ///< From its tag to the end of the whole buffer. Empty: no value.
  dictionary_t dictionary;

  packed::tag_t tag() const { return packed::tag_t(bytes.empty() ? 0 : bytes.front()); }

  /// How many of the bytes are its own.
  size_t size() const;
};

// The getters also take a `value_t`. They give nothing for a value of another type or one that is cut off.
// Numbers convert into one another, fractions towards zero; neither strings nor booleans convert to numbers.

std::optional<bool> as_bool(const scalar_t& scalar);
std::optional<int32_t> as_int(const scalar_t& scalar);
std::optional<uint32_t> as_uint(const scalar_t& scalar);
std::optional<int64_t> as_int64(const scalar_t& scalar);
std::optional<uint64_t> as_uint64(const scalar_t& scalar);
std::optional<float> as_float(const scalar_t& scalar);
std::optional<double> as_double(const scalar_t& scalar);
std::optional<platform::ByteView> as_binary(const scalar_t& scalar);

/// A string, or a number, boolean or null written out.
std::optional<basic_string_t> as_string(const scalar_t& scalar);

/// `as_string`, or else a word on what is there instead.
basic_string_t text_of(const scalar_t& scalar);

}  // namespace velmo::deserialize_acp
