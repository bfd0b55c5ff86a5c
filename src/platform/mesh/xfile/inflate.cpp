/*
 * Unpacks a compressed body block by block into one growing buffer, whose tail serves each next
 * block as its dictionary. A block is preceded by its unpacked and its packed size, and the packed
 * size includes the signature.
 */
#include "platform/mesh/xfile/inflate.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>

#include "platform/data/byte_reader.h"

namespace mesh::xfile {
namespace {

constexpr std::string_view block_signature = "CK";
constexpr size_t window_size = size_t{1} << MAX_WBITS;

/// Each block is a deflate stream of its own, but may repeat what the blocks before it held.
bool inflate_block(platform::ByteView block, platform::ByteView history, std::span<uint8_t> target) {
  z_stream stream{};
  // Negative window bits select raw deflate data, without a zlib header.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
  if (!history.empty()) inflateSetDictionary(&stream, history.data(), history.size());
  stream.next_in = block.data();
  stream.avail_in = block.size();
  stream.next_out = target.data();
  stream.avail_out = target.size();
  const int status = inflate(&stream, Z_SYNC_FLUSH);
  inflateEnd(&stream);
  // The block must fill its target. `Z_OK` will do, as the output can be full before the end of
  // the stream is seen.
  return (status == Z_STREAM_END || status == Z_OK) && stream.avail_out == 0;
}

}  // namespace

platform::Bytes inflate_body(platform::ByteView packed) {
  platform::ByteReader reader(packed);
  reader.skip(sizeof(uint32_t));  // The size of the whole, which the blocks tell too.

  platform::Bytes body;
  while (!reader.at_end()) {
    const size_t size = reader.read<uint16_t>(), start = body.size();
    const platform::ByteView block = reader.read_bytes(reader.read<uint16_t>());
    body.resize(start + size);
    // Taken after `resize`, which may move the bytes. With 40000 bytes before it and a window of
    // 32768, a block sees bytes 7232 to 39999.
    const platform::ByteView history = std::span(body).first(start).last(std::min(start, window_size));
    if (!platform::as_text(block).starts_with(block_signature) ||
        !inflate_block(block.subspan(block_signature.size()), history, std::span(body).subspan(start))) {
      throw platform::MalformedData("a compressed block is damaged");
    }
  }
  return body;
}

}  // namespace mesh::xfile
