/*
 * Builds settings by pairing a type with the value's bytes.
 */
#include "platform/settings/setting.h"

#include "platform/data/byte_writer.h"

namespace platform {

// Makes four bytes, the size that format_value() requires of a number.
Setting Setting::number(int32_t value) { return {Type::Number, ByteWriter().write(value).take()}; }

Setting Setting::binary(ByteView bytes) { return {Type::Binary, Bytes(bytes.begin(), bytes.end())}; }

Setting Setting::text(std::string_view text) { return {Type::Text, ByteWriter().write_terminated_text(text).take()}; }

}  // namespace platform
