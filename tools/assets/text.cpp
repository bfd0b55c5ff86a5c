/*
 * Converts UTF-8 text one line at a time, which lets an error name its line.
 */
#include "assets/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/data/byte_writer.h"
#include "platform/text/sjis.h"

namespace assets {

platform::Bytes convert_text(std::string_view source) {
  platform::ByteWriter out;
  for (int number = 1; !source.empty(); ++number) {
    // The newline stays in the line. Without one, `find` gives npos and the minimum takes all that
    // is left.
    const std::string_view line = source.substr(0, std::min(source.find('\n'), source.size() - 1) + 1);
    const auto converted = sjis::from_utf8_exactly(line);
    if (!converted) throw std::runtime_error(fmt::format("line {} has a character outside code page 932", number));
    out.write_bytes(platform::text_bytes(*converted));
    source.remove_prefix(line.size());
  }
  return out.take();
}

}  // namespace assets
