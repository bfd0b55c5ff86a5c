/*
 * Turns a SaveRecord into a compressed file and back. Inside the compression lie the header and
 * then two blobs, game data and choices, each behind its 32-bit length. ReadSaveFile inflates the
 * file and leaves the rest to ParseSaveStream, while ReadSaveHeader stops after the header, though
 * it too inflates the whole file.
 */
#include "scenario/save/save_record.h"

#include <span>

#include "base/compress/blob.h"
#include "base/files/file_access.h"
#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"

using platform::ByteReader;
using platform::Bytes;
using platform::ByteView;

namespace {

constexpr uint32_t first_version_with_choices = 2;

Bytes BuildSaveStream(const SaveRecord& record) {
  platform::ByteWriter writer;
  writer.write(record.header);
  for (const Bytes* blob : {&record.game_data, &record.choices}) {
    writer.write(static_cast<uint32_t>(blob->size())).write_bytes(*blob);
  }
  // The total size is the header's first field, hence offset 0, and is known only now. Blobs of
  // 100 and 20 bytes give 208 + 4 + 100 + 4 + 20 = 336.
  writer.patch(0, static_cast<uint32_t>(writer.size()));
  return writer.take();
}

std::optional<Bytes> LoadSaveStream(std::string_view path) {
  const auto file = LoadFile(path);
  return file ? UncompressBlob(*file) : std::nullopt;
}

std::optional<SaveHeader> ReadHeader(ByteReader& reader) {
  if (reader.remaining() < sizeof(SaveHeader)) return std::nullopt;
  auto header = reader.read<SaveHeader>();
  using Field = std::span<char>;
  for (const Field field : {Field(header.product_name), Field(header.build_kind), Field(header.title),
                            Field(header.script_file), Field(header.label)}) {
    // A text that fills its field in the file would have no end mark, so the last byte is always
    // overwritten: a title keeps at most 63 of its 64 bytes.
    field.back() = '\0';
  }
  return header;
}

// A length that the stream cannot satisfy becomes an empty answer here, and the caller decides
// whether that part may be missing.
std::optional<Bytes> ReadBlob(ByteReader& reader) try {
  return reader.read_array<uint8_t>(reader.read<uint32_t>());
} catch (const platform::MalformedData&) {
  return std::nullopt;
}

}  // namespace

bool WriteSaveFile(std::string_view path, const SaveRecord& record) {
  const auto file = CompressBlob(default_compression, BuildSaveStream(record));
  return file && SaveFile(path, *file);
}

std::optional<SaveRecord> ReadSaveFile(std::string_view path) {
  const auto stream = LoadSaveStream(path);
  return stream ? ParseSaveStream(*stream) : std::nullopt;
}

std::optional<SaveRecord> ParseSaveStream(ByteView stream) {
  ByteReader reader(stream);
  const auto header = ReadHeader(reader);
  auto game_data = header ? ReadBlob(reader) : std::nullopt;
  if (!game_data) return std::nullopt;

  SaveRecord record{*header, std::move(*game_data), {}};
  // A version 1 stream is not asked for choices, and its record keeps an empty list.
  if (header->version >= first_version_with_choices) record.choices = ReadBlob(reader).value_or(Bytes());
  return record;
}

std::optional<SaveHeader> ReadSaveHeader(std::string_view path) {
  const auto stream = LoadSaveStream(path);
  if (!stream) return std::nullopt;
  ByteReader reader(*stream);
  return ReadHeader(reader);
}
