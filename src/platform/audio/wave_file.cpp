/*
 * Reads and writes the header as one struct, so the order and widths of its fields are the file's
 * layout and must not change.
 */
#include "platform/audio/wave_file.h"

#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"

namespace audio {
namespace {

struct StoredHeader {
  char riff_name[4] = {'R', 'I', 'F', 'F'};
  uint32_t riff_size = 0;
  char wave_name[4] = {'W', 'A', 'V', 'E'};
  char format_name[4] = {'f', 'm', 't', ' '};
  // Counts the bytes from `format_tag` through `bits`.
  uint32_t format_size = 16;
  uint16_t format_tag = 1;  // PCM
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint32_t bytes_per_second = 0;
  uint16_t block_align = 0;
  uint16_t bits = 0;
  char data_name[4] = {'d', 'a', 't', 'a'};
  uint32_t data_size = 0;
};
// Each field falls on its natural alignment, so there is no padding; a gap would shift the fields
// behind it.
static_assert(sizeof(StoredHeader) == wave_header_size);

}  // namespace

std::optional<WaveHeader> read_wave_header(platform::ByteView file) {
  if (file.size() < wave_header_size) return std::nullopt;
  const auto header = platform::ByteReader(file).read<StoredHeader>();
  // The stored `bytes_per_second` is left out, since `PcmFormat` has a method for it.
  return WaveHeader{{header.channels, header.rate, header.block_align, header.bits}, header.data_size};
}

platform::Bytes make_wave_file(const PcmFormat& format, platform::ByteView data) {
  const auto size = static_cast<uint32_t>(data.size());
  // The RIFF size leaves out its own field and the name before it: 44 - 8 = 36, so 1000 bytes of
  // samples are announced as 1036.
  constexpr uint32_t header_behind_riff_size = wave_header_size - offsetof(StoredHeader, wave_name);
  const StoredHeader header{.riff_size = header_behind_riff_size + size,
                            .channels = format.channels,
                            .rate = format.rate,
                            .bytes_per_second = format.bytes_per_second(),
                            .block_align = format.block_align,
                            .bits = format.bits,
                            .data_size = size};
  return platform::ByteWriter().write(header).write_bytes(data).take();
}

}  // namespace audio
