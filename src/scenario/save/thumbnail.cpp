/*
 * Writes and reads a slot's thumbnail, a BMP file with a record wedged in front of its pixels. The
 * record holds the slot, a flag and the text under a checksum, so a file that belongs to another
 * slot is not accepted. `WriteParts` puts the record in and adjusts the sizes in the BMP header;
 * `TakeApart` undoes that, and the texture is made from the plain BMP. Relabelling goes through
 * both to give a copied file its new slot. On loading, the stored text is also cleaned of markup
 * and line breaks.
 */
#include "scenario/save/thumbnail.h"

#include <algorithm>
#include <cstdint>

#include "base/compress/block_crc.h"
#include "base/files/file_access.h"
#include "base/log/log.h"
#include "base/screen/screen.h"
#include "device/font/markup.h"
#include "device/graphics/application.h"
#include "platform/data/byte_reader.h"
#include "platform/data/byte_writer.h"
#include "platform/files/file_system.h"
#include "platform/gfx/scoped.h"
#include "platform/image/image_file.h"
#include "platform/text/sjis.h"
#include "scenario/message/text/plain_text.h"
#include "scenario/save/file_steps.h"
#include "scenario/save/slots.h"

using platform::ByteReader;
using platform::Bytes;
using platform::ByteView;
using platform::ByteWriter;

namespace {

// Places in a BMP file.
constexpr size_t file_size_at = 2;
constexpr size_t pixel_offset_at = 10;
constexpr size_t info_header_at = 14;
constexpr size_t bit_count_at = 28;
constexpr size_t both_headers_size = 54;

/// Lies in front of the pixels, where other programs pass over it.
struct ThumbnailRecord {
  static constexpr uint32_t reduced_flag = 1;
  static constexpr size_t longest_text = 106;

  uint32_t Checksum() const { return BlockCrc32(platform::object_bytes(*this).first<crc_block_size>()); }

  bool IsSoundFor(int expected_slot) const {
    const ThumbnailRecord fresh;
    return magic == fresh.magic && size == fresh.size && version == fresh.version && slot == expected_slot &&
           crc == Checksum();
  }

  // The slot must be set first, as the checksum is taken over the record with its new slot.
  void SealFor(int new_slot) {
    slot = new_slot;
    crc = Checksum();
  }

  uint32_t magic = 0x53535748;  // "HWSS"
  uint32_t size = 132;
  uint32_t version = 2;
  int32_t slot = 0;
  uint32_t flags = 0;
  char text[108] = {};
  uint32_t crc = 0;
};
// The record goes to the file as it lies in memory, so its layout is the file format: five fields
// of 4 bytes, 108 bytes of text and the checksum make 132.
static_assert(sizeof(ThumbnailRecord) == ThumbnailRecord().size);

struct ThumbnailParts {
  ThumbnailRecord record;
  Bytes bmp;  ///< Without the record.
};

template <class T>
T ValueAt(ByteView bytes, size_t position) {
  ByteReader reader(bytes);
  reader.skip(position);
  return reader.read<T>();
}

// The first byte after the headers and the palette. With an info header of 40 bytes, a 24-bit
// picture gives 14 + 40 = 54, and an 8-bit one has 4 << 8 = 1024 bytes of palette more, which
// gives 1078.
size_t RecordPosition(ByteView file) {
  constexpr uint16_t most_bits_with_palette = 8;
  const auto bits = ValueAt<uint16_t>(file, bit_count_at);
  const size_t palette_size = bits <= most_bits_with_palette ? sizeof(uint32_t) << bits : 0;
  return info_header_at + ValueAt<uint32_t>(file, info_header_at) + palette_size;
}

std::optional<ThumbnailParts> TakeApart(ByteView file, int slot) try {
  const size_t position = RecordPosition(file);
  const auto record = ValueAt<ThumbnailRecord>(file, position);
  if (position < both_headers_size || !record.IsSoundFor(slot)) return std::nullopt;

  ByteWriter bmp;
  bmp.write_bytes(file.first(position)).write_bytes(file.subspan(position + sizeof record));
  // Both header fields still count the record. In a 24-bit file the pixel offset goes from 186
  // back to 54.
  bmp.patch(file_size_at, static_cast<uint32_t>(bmp.size()));
  bmp.patch(pixel_offset_at, ValueAt<uint32_t>(file, pixel_offset_at) - record.size);
  return ThumbnailParts{record, bmp.take()};
} catch (const platform::MalformedData&) {
  return std::nullopt;
}

bool WriteParts(std::string_view path, ByteView bmp, size_t position, const ThumbnailRecord& record) {
  if (position < both_headers_size || position > bmp.size()) return false;
  ByteWriter file;
  file.write_bytes(bmp.first(position)).write(record).write_bytes(bmp.subspan(position));
  file.patch(file_size_at, static_cast<uint32_t>(file.size()));
  file.patch(pixel_offset_at, ValueAt<uint32_t>(bmp, pixel_offset_at) + record.size);
  if (SaveFile(path, file.bytes())) return true;
  LogPrintf("%s:%s: error. %s cannot be written.", "saveload", "WriteThumbnail", path);
  return false;
}

bool HasSixteenBitScreen() {
  using enum gfx::Format;
  const gfx::Format format = D3DApp ? D3DApp->Parameters().back_buffer_format : Unknown;
  return format == R5G6B5 || format == X1R5G5B5 || format == A1R5G5B5;
}

Ref<D3DTexture> CreateThumbnailTexture(ByteView bmp) {
  using enum gfx::Format;
  // Holds only until the function returns, so other textures keep their own setting.
  const gfx::Scoped levels(TextureMipLevels, 3);
  for (const gfx::Format format : {X1R5G5B5, R8G8B8, Unknown}) {
    if (format == X1R5G5B5 && !HasSixteenBitScreen()) continue;
    if (Ref<D3DTexture> texture = D3D_CreateTextureFromMemory(bmp, format)) return texture;
  }
  return nullptr;
}

std::string Without(std::string_view text, std::string_view unwanted) {
  std::string rest;
  // Walked by whole characters, because the second byte of a double-byte Shift-JIS character can
  // have the same value as "{".
  for (const std::string_view character : sjis::Characters(text)) {
    if (unwanted.find(character) == std::string_view::npos) rest += character;
  }
  return rest;
}

/// A visible character of the single-byte Latin range, a script whose words stand apart by spaces.
bool IsSpacedScript(std::string_view character) {
  constexpr char first_visible = '!', last_visible = '~';
  return character.size() == 1 && character[0] >= first_visible && character[0] <= last_visible;
}

/// Drops the line breaks, as Japanese lines join without a gap; a break between two words of Latin text becomes one
/// space, so that they stay apart.
std::string JoinLines(std::string_view text) {
  std::string joined;
  std::string_view before;
  bool broken = false;
  for (const std::string_view character : sjis::Characters(text)) {
    if (character == "\r" || character == "\n") {
      broken = true;
      continue;
    }
    // "one\r\ntwo" gives "one two": the two break characters set the same flag, so there is one
    // space. A break at the very start adds none, as `before` is still empty.
    if (broken && IsSpacedScript(before) && IsSpacedScript(character)) joined += ' ';
    broken = false;
    before = character;
    joined += character;
  }
  return joined;
}

/// The text may have been cut inside a group. If that was before its reading began, what there is of the base stays.
std::string StripCutRuby(std::string_view text) {
  constexpr size_t nowhere = std::string_view::npos;
  const size_t last_close = sjis::find_last_of(text, "}");
  // Looks for a group that opens after the last one closed. In "a{b/c}d{ef" that is the second
  // "{"; no "/" follows it, so "a{b/c}d" goes through `StripRuby` and "ef" is added as it is.
  const size_t open = sjis::find(text, "{", last_close == nowhere ? 0 : last_close);
  if (open == nowhere || sjis::find(text, "/", open) != nowhere) return StripRuby(text);
  return StripRuby(text.substr(0, open)) + Without(text.substr(open), "{");
}

}  // namespace

std::optional<Thumbnail> LoadThumbnail(int slot) {
  const std::string path = SaveSlotPath(slot, thumbnail_extension);
  const auto file = FindFile(path) ? LoadFile(path) : std::nullopt;
  const auto parts = file ? TakeApart(*file, slot) : std::nullopt;
  const Ref<D3DTexture> texture = parts ? CreateThumbnailTexture(parts->bmp) : nullptr;
  if (!texture) return std::nullopt;
  return Thumbnail{.texture = texture,
                   .area = ClampThumbnailImage(*texture),
                   .reduced = (parts->record.flags & ThumbnailRecord::reduced_flag) != 0,
                   .text = CleanThumbnailText(sjis::from_field(parts->record.text))};
}

bool WriteThumbnail(const D3DTexture* snapshot, int slot, bool reduced, std::string_view text) {
  const std::string path = SaveSlotPath(slot, thumbnail_extension);
  // A read-only file from before could be neither replaced nor deleted.
  platform::clear_read_only(path);
  const platform::Image picture = snapshot && snapshot->Texture() ? snapshot->Texture()->read() : platform::Image();
  const auto bmp = encode_image(picture, platform::ImageFileFormat::Bmp, platform::ImageChannels::Rgb);
  return WriteThumbnailBmp(path, slot, text, bmp.value_or(Bytes()), reduced);
}

bool WriteThumbnailBmp(std::string_view path, int slot, std::string_view text, ByteView bmp, bool reduced) {
  ThumbnailRecord record{.flags = reduced ? ThumbnailRecord::reduced_flag : 0};
  text.copy(record.text, ThumbnailRecord::longest_text);
  record.SealFor(slot);
  // The size is tested before `ValueAt` reads the header, as without a snapshot there may be no
  // bytes at all. The record goes in at the pixel offset, and `RecordPosition` finds it there
  // again only if the pixels directly follow the headers and the palette.
  const bool written = !path.empty() && bmp.size() > both_headers_size &&
                       WriteParts(path, bmp, ValueAt<uint32_t>(bmp, pixel_offset_at), record);
  // No thumbnail is better than one that shows the slot's earlier save.
  if (!written) DeleteFileRetrying(path);
  return written;
}

void DeleteThumbnail(int slot) { DeleteFileRetrying(SaveSlotPath(slot, thumbnail_extension)); }

// A thumbnail is not worth failing a copy or swap of saves for: a missing file is fine, and one
// without a sound record is deleted, both with true. False is left for a file that cannot be read
// or is too short, and makes the caller roll back.
bool RelabelThumbnail(std::string_view path, int new_slot, int expected_slot) {
  if (!FindFile(path)) return true;
  const auto file = LoadFile(path);
  if (!file || file->size() <= both_headers_size) return false;

  auto parts = TakeApart(*file, expected_slot);
  if (parts) parts->record.SealFor(new_slot);
  // The position found in the whole file holds for the bare BMP too, since only the bytes behind
  // it were taken out.
  if (!parts || !WriteParts(path, parts->bmp, RecordPosition(*file), parts->record)) DeleteFileRetrying(path);
  return true;
}

// Line breaks go last, when no markup stands between the characters on either side of a break,
// which decide whether a space is needed.
std::string CleanThumbnailText(std::string_view text) { return JoinLines(StripColourTags(StripCutRuby(text))); }

// Cuts off what lies below the shape of the virtual screen. If that is 16 to 9, an image of 256 by
// 256 gives an area of 256 by 144, while a flatter image keeps its own height.
math::Rect ClampThumbnailImage(const D3DTexture& texture) {
  const auto [width, height] = texture.ImageSize();
  return {0, 0, width, std::min(height, width * VirtualScreenHeight / VirtualScreenWidth)};
}
