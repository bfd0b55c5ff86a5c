/*
 * Reads numbers and text from a byte buffer and checks that reading beyond its end throws.
 */
#include "platform/data/byte_reader.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The terminator is consumed too, so the number starts at the odd offset 3.
TEST(ByteReader, ReadsLittleEndianAtAnyAlignment) {
  const Bytes bytes = {'a', 'b', 0, 0x04, 0x03, 0x02, 0x01, 'x', 'y'};
  ByteReader reader(bytes);
  EXPECT_EQ(reader.read_terminated_text(), "ab");
  EXPECT_EQ(reader.read<uint32_t>(), 0x01020304u);
  EXPECT_EQ(reader.read_text_field(2), "xy");
  EXPECT_TRUE(reader.at_end());
}

TEST(ByteReader, RefusesToPassTheEnd) {
  const Bytes bytes = {1, 2, 3};
  ByteReader reader(bytes);
  EXPECT_THROW(reader.read<uint32_t>(), MalformedData);
  EXPECT_THROW(reader.read_terminated_text(), MalformedData);
  // 2^61 items of 8 bytes wrap to 0 in 64 bits, so the size check must not multiply blindly.
  EXPECT_THROW(reader.read_array<uint64_t>(size_t{1} << 61), MalformedData);
  EXPECT_THROW(reader.seek(4), MalformedData);
  EXPECT_EQ(reader.position(), 0u);
}

}  // namespace
}  // namespace platform
