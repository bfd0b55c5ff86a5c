/*
 * Reads, writes and compares the face name as a fixed field of text.
 */
#include "platform/font/log_font.h"

#include <cstddef>
#include <cstring>

#include "platform/text/sjis.h"

namespace platform {

std::string_view LogFont::face() const { return sjis::from_field(face_name); }

void LogFont::set_face(std::string_view name) { sjis::to_field(face_name, name); }

bool LogFont::operator==(const LogFont& other) const {
  // The fields before the name fill 28 bytes without gaps, so comparing raw bytes meets no
  // padding.
  return std::memcmp(this, &other, offsetof(LogFont, face_name)) == 0 && face() == other.face();
}

}  // namespace platform
