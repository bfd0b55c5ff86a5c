/*
 * Appends bytes and text to one growing buffer, and overwrites parts of it in place.
 */
#include "platform/data/byte_writer.h"

#include <string>

#include "platform/text/sjis.h"

namespace platform {

ByteWriter& ByteWriter::write_bytes(ByteView bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

ByteWriter& ByteWriter::write_terminated_text(std::string_view text) {
  // The literal is a `char`, so one byte is added; a plain 0 would add four.
  return write_bytes(text_bytes(text)).write('\0');
}

ByteWriter& ByteWriter::write_text_field(std::string_view text, size_t size) {
  std::string field(size, '\0');
  sjis::to_field(field, text);
  return write_bytes(text_bytes(field));
}

void ByteWriter::patch_bytes(size_t position, ByteView bytes) {
  // `at` throws past the end, so a patch never lengthens the buffer.
  for (const uint8_t byte : bytes) bytes_.at(position++) = byte;
}

}  // namespace platform
