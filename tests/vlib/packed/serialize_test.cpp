/*
 * Compares the packed writer's output byte by byte, with and without interned strings, so a change
 * of format shows as a changed literal here.
 */
#include "vlib/packed/serialize.h"

#include <gtest/gtest.h>

namespace velmo::serialize_acp {
namespace {

using packed::type_t;
using platform::Bytes;

TEST(PackedWriter, TheNextTagAbsorbsAClosingMarker) {
  scope_t root;
  root.begin(type_t::object);
  root.key("a").array().write_int(0).write_int(127).write_int(-129).write_int(70000);
  root.key("b").array().array().write_bool(true);
  // The key b has 0x97 where a has 0x17: the high bit closes the array of a. No tag follows the
  // last value, so the three open containers each end in 0x80.
  EXPECT_EQ(root.finish(), (Bytes{0x09, 0x17, 1, 'a',  0x08, 0x04, 0x14, 0x7F, 0x24, 0x7F, 0xFF, 0x34, 0x70,
                                  0x11, 1,    0, 0x97, 1,    'b',  0x08, 0x08, 0x03, 0x80, 0x80, 0x80}));
}

TEST(PackedWriter, InternsAllButEmptyAndLongStrings) {
  scope_t root(strings_t::interned);
  root.begin(type_t::array);
  root.write_string("id").write_string("x").write_string("id").write_string("").write_string(std::string(300, 'z'));
  // The length 300 is 0x012C, low byte first.
  Bytes expected{0, 2, 'i', 'd', 1, 'x', 0, 0x08, 0x0B, 0x1B, 1, 0x0B, 0x07, 0x27, 0x2C, 0x01};
  expected.insert(expected.end(), 300, 'z');
  expected.push_back(0x80);
  EXPECT_EQ(root.finish(), expected);
}

}  // namespace
}  // namespace velmo::serialize_acp
