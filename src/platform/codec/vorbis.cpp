/*
 * Decodes a whole Ogg Vorbis file from memory into 16-bit samples. libvorbisfile pulls its input
 * through callbacks that serve it from a view of the bytes and a read position. The stream keeps a
 * pointer to that source, so the source must stay in place until the stream is cleared.
 */
#include "platform/codec/vorbis.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/codec/decode_error.h"

namespace audio {
namespace {

struct MemoryFile {
  static size_t read(void* destination, size_t size, size_t count, void* self) {
    auto& file = *static_cast<MemoryFile*>(self);
    // Whole items only, as with `fread`: with 10 bytes left and items of 4, the count becomes 2
    // and the position moves by 8. An item size of zero must not reach the division.
    count = size == 0 ? 0 : std::min(count, (file.bytes.size() - file.position) / size);
    std::memcpy(destination, file.bytes.data() + file.position, size * count);
    file.position += size * count;
    return count;
  }

  static int seek(void* self, ogg_int64_t offset, int origin) {
    auto& file = *static_cast<MemoryFile*>(self);
    offset += static_cast<ogg_int64_t>(origin == SEEK_SET ? 0 : origin == SEEK_CUR ? file.position : file.bytes.size());
    if (offset < 0) return -1;
    // A target past the end stops at the end, so the subtraction in `read` cannot wrap around.
    file.position = std::min(static_cast<size_t>(offset), file.bytes.size());
    return 0;
  }

  static long tell(void* self) { return static_cast<long>(static_cast<MemoryFile*>(self)->position); }

  platform::ByteView bytes;
  size_t position = 0;
};

const char* error_text(int error) {
  switch (error) {
    case OV_EVERSION: return "Vorbis version mismatch.";
    case OV_EBADHEADER: return "Invalid Vorbis bitstream header.";
    case OV_ENOTVORBIS: return "Bitstream does not contain any Vorbis data.";
    case OV_EFAULT: return "Internal logic fault; indicates a bug or heap/stack corruption.";
    case OV_EREAD: return "A read from media returned an error.";
    default: return "unknown error.";
  }
}

platform::Bytes read_samples(OggVorbis_File& stream, size_t max_size) {
  constexpr int little_endian = 0, bytes_per_sample = 2, is_signed = 1;
  platform::Bytes samples;
  std::array<char, 4096> chunk;
  while (samples.size() < max_size) {
    const long size = ov_read(&stream, chunk.data(), chunk.size(), little_endian, bytes_per_sample, is_signed, nullptr);
    // Zero is the end and a negative value is damage; either way the samples gathered so far are
    // kept.
    if (size <= 0) break;
    // The last chunk is cut to the room left: with `max_size` 5000 and 4096 bytes stored, at most
    // 904 more are taken.
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + std::min<size_t>(size, max_size - samples.size()));
  }
  return samples;
}

}  // namespace

bool is_ogg(platform::ByteView file) { return platform::as_text(file).starts_with("Ogg"); }

Pcm decode_vorbis(platform::ByteView file, size_t max_size) {
  MemoryFile source{file};
  OggVorbis_File stream;
  const ov_callbacks callbacks{MemoryFile::read, MemoryFile::seek, nullptr, MemoryFile::tell};
  if (const int error = ov_open_callbacks(&source, &stream, nullptr, 0, callbacks))
    throw DecodeError(error_text(error));
  // Made only after a successful open, since a failed one leaves nothing to clear. It is destroyed
  // before `stream` and `source`, which clearing still needs.
  const std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> closer(&stream, ov_clear);

  const vorbis_info& info = *ov_info(&stream, -1);
  return {PcmFormat::of(static_cast<uint16_t>(info.channels), static_cast<uint32_t>(info.rate)),
          read_samples(stream, max_size)};
}

}  // namespace audio
