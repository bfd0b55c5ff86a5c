/*
 * Wraps zlib for raw deflate data, compressing in one call and inflating piece by piece. `Deflate`
 * makes its output large enough for a single `deflate` to finish. A `ZStream` keeps zlib's state
 * and the last status between calls to `Push`, so the pieces must come in stream order, and once
 * the status is no longer `Z_OK` further pieces are left unread.
 */
#include "base/compress/z_stream.h"

#include <zlib.h>

std::optional<platform::Bytes> Deflate(int level, platform::ByteView data) {
  constexpr int memory_level = 8;
  constexpr size_t spare_room = 12;  // Without it zlib cannot always tell that it has finished.
  if (data.size() > INT32_MAX) return std::nullopt;

  z_stream stream{};
  if (deflateInit2(&stream, level, Z_DEFLATED, raw_deflate_window_bits, memory_level, Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::nullopt;
  }
  platform::Bytes packed(deflateBound(&stream, data.size()) + spare_room);
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  const bool is_complete = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  if (!is_complete) return std::nullopt;
  return packed;
}

ZStream::ZStream(std::span<uint8_t> destination)
    : stream_(std::make_unique<z_stream>()), status_(inflateInit2(stream_.get(), raw_deflate_window_bits)) {
  stream_->next_out = destination.data();
  stream_->avail_out = static_cast<uInt>(destination.size());
}

ZStream::~ZStream() { inflateEnd(stream_.get()); }

bool ZStream::Push(platform::ByteView packed) {
  constexpr size_t overflow_size = 64 * 1024;
  stream_->next_in = const_cast<Bytef*>(packed.data());
  stream_->avail_in = static_cast<uInt>(packed.size());

  // A full destination keeps the loop going even without input, because zlib may still hold output
  // or the end of the stream. This also covers an empty destination.
  while (status_ == Z_OK && (stream_->avail_in > 0 || stream_->avail_out == 0)) {
    if (stream_->avail_out == 0) {
      // Output beyond the destination goes into one scratch buffer that is overwritten each time
      // it fills, so the excess survives only in `total_out`.
      overflow_.resize(overflow_size);
      stream_->next_out = overflow_.data();
      stream_->avail_out = overflow_size;
    }
    status_ = inflate(stream_.get(), Z_NO_FLUSH);
    if (status_ == Z_BUF_ERROR) status_ = Z_OK;  // It only waits for the next piece.
  }
  return status_ == Z_OK || HasEnded();
}

bool ZStream::HasEnded() const { return status_ == Z_STREAM_END; }

uint64_t ZStream::InflatedSize() const { return stream_->total_out; }
