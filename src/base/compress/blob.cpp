/*
 * Packs bytes into a blob, which is a small header followed by raw deflate data, and unpacks one
 * again. Packing leaves the work to `Deflate`. Unpacking reads the header, asks `CanInflateTo`
 * whether the two sizes can belong together, and only then allocates the output and runs a
 * `ZStream` over it.
 */
#include "base/compress/blob.h"

#include <cstdint>

#include "base/compress/z_stream.h"
#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"

using platform::Bytes;
using platform::ByteView;

namespace {

struct BlobHeader {
  char magic[2] = {'Z', 'F'};
  uint16_t version = 1;
  uint32_t raw_size = 0;
  uint32_t packed_size = 0;
};
// The fields take 2 + 2 + 4 + 4 bytes, so the struct has no padding.
static_assert(sizeof(BlobHeader) == 12);

}  // namespace

std::optional<Bytes> CompressBlob(int level, ByteView data) {
  const auto packed = Deflate(level, data);
  if (!packed) return std::nullopt;
  const BlobHeader header{.raw_size = static_cast<uint32_t>(data.size()),
                          .packed_size = static_cast<uint32_t>(packed->size())};
  return platform::ByteWriter().write(header).write_bytes(*packed).take();
}

std::optional<Bytes> UncompressBlob(ByteView blob) try {
  platform::ByteReader reader(blob);
  const auto header = reader.read<BlobHeader>();
  const ByteView packed = reader.read_bytes(header.packed_size);
  if (!CanInflateTo(header.packed_size, header.raw_size)) return std::nullopt;

  Bytes data(header.raw_size);
  ZStream stream(data);
  // A stream that inflates to more than `raw_size` is refused. One that ends earlier is accepted,
  // and the buffer is then cut to what came out.
  if (!stream.Push(packed) || !stream.HasEnded() || stream.InflatedSize() > data.size()) return std::nullopt;
  data.resize(stream.InflatedSize());
  return data;
} catch (const platform::MalformedData&) {
  return std::nullopt;
} catch (const std::bad_alloc&) {
  return std::nullopt;
}
