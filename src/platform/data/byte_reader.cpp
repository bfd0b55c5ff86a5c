/*
 * Moves through stored bytes and cuts text out of them, with every overrun ending in one
 * exception.
 */
#include "platform/data/byte_reader.h"

#include "platform/text/sjis.h"

namespace platform {

void ByteReader::seek(size_t position) {
  // The end itself is a valid position, and `remaining` relies on none lying beyond it.
  if (position > bytes_.size()) throw_overrun();
  position_ = position;
}

std::string_view ByteReader::read_terminated_text() {
  const std::string_view text = sjis::from_field(as_text(bytes_.subspan(position_)));
  skip(text.size() + 1);
  return text;
}

std::string_view ByteReader::read_text_field(size_t size) { return sjis::from_field(as_text(read_bytes(size))); }

void ByteReader::throw_overrun() { throw MalformedData("the data ends too early"); }

}  // namespace platform
