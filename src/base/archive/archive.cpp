/*
 * Opens a packed archive, checks its directory and inflates its files. The parts lie in a row:
 * header, directory header, packed directory, file data. The constructor works out where each
 * begins, `ReadDirectory` turns the directory into a tree and checks each file's extent, and
 * `Read` relies on a record checked that way. Opening and listing report damage by throwing,
 * `Read` by returning nothing.
 */
#include "base/archive/archive.h"

#include <algorithm>

#include "base/compress/z_stream.h"
#include "platform/text/sjis.h"

using platform::Bytes;

namespace {

// Bounds the recursion of `ReadEntries`, so a damaged directory cannot exhaust the stack. The root
// is depth 0, and depth 128 is still accepted.
constexpr int max_folder_depth = 128;
constexpr size_t read_step = 64 * 1024;

// The complaint reads as a clause about the archive, because `MountArchive` logs it as the reason
// for a refusal.
void Require(bool condition, const char* complaint) {
  if (!condition) throw platform::MalformedData(complaint);
}

Bytes ReadBytes(const platform::FileHandle& file, uint64_t position, size_t size) {
  auto bytes = file.read_exactly(position, size);
  Require(bytes.has_value(), "it is cut short");
  return std::move(*bytes);
}

template <platform::Stored Record>
Record ReadRecord(const platform::FileHandle& file, uint64_t position) {
  return platform::ByteReader(ReadBytes(file, position, sizeof(Record))).read<Record>();
}

// Searches by character, since the second byte of a Shift-JIS character can equal a backslash. A
// real backslash would make the entry unreachable, as `ArchiveIndex::Find` splits paths there.
bool IsValidName(std::string_view name) { return !name.empty() && sjis::find_first_of(name, "\\") == name.npos; }

}  // namespace

Archive::Archive(std::string_view path) {
  Require(file_.open(path, platform::FileHandle::Mode::Read), "it cannot be opened");
  file_size_ = file_.size();

  const auto header = ReadRecord<PakHeader>(file_, 0);
  Require(header.magic == PakHeader::expected_magic && header.format == 0, "its format is unknown");
  directory_ = ReadRecord<PakDirectoryHeader>(file_, header.header_size);
  // Widened to 64 bits before adding, so a large stored size cannot wrap. Header sizes of 16 and
  // 24 with 1000 packed bytes put the directory at 40 and the data at 1040.
  directory_start_ = uint64_t{header.header_size} + directory_.header_size;
  data_start_ = directory_start_ + directory_.packed_size;
}

std::vector<ArchiveEntry> Archive::ReadDirectory() const {
  const Bytes packed = ReadBytes(file_, directory_start_, directory_.packed_size);
  // Comes before the buffer is allocated, so a size that fails the test never decides how much
  // memory is taken.
  Require(CanInflateTo(packed.size(), directory_.size), "its directory is damaged");

  Bytes directory(directory_.size);
  ZStream stream(directory);
  Require(stream.Push(packed) && stream.InflatedSize() == directory.size(), "its directory is damaged");

  platform::ByteReader reader(directory);
  return ReadEntries(reader, directory_.root_count, 0);
}

std::vector<ArchiveEntry> Archive::ReadEntries(platform::ByteReader& directory, uint32_t count, int depth) const {
  Require(depth <= max_folder_depth, "its folders nest too deeply");
  std::vector<ArchiveEntry> entries;
  while (entries.size() < count) {
    ArchiveEntry& entry = entries.emplace_back();
    entry.record = directory.read<PakRecord>();
    entry.name = sjis::to_lower(directory.read_terminated_text());
    Require(IsValidName(entry.name), "it holds an invalid name");
    if (entry.record.is_folder()) {
      // A folder's entries directly follow its name, and the reader is shared, so the recursion
      // leaves it at the folder's next sibling.
      entry.children = ReadEntries(directory, static_cast<uint32_t>(entry.record.size), depth + 1);
    } else {
      Require(Holds(entry.record), "it lacks the data of a file");
    }
  }
  return entries;
}

bool Archive::Holds(const PakRecord& file) const {
  if (file.packed_size == 0) return file.size == 0;
  // Cannot go below zero, because `ReadDirectory` has already read everything up to `data_start_`.
  const uint64_t data_size = file_size_ - data_start_;
  // Compares with what is left rather than adding, as a sum could wrap. With 100 bytes of data,
  // offset 90 and packed size 20, 20 exceeds the remaining 10 and the file is refused.
  return file.offset <= data_size && file.packed_size <= data_size - file.offset &&
         CanInflateTo(file.packed_size, file.size);
}

std::optional<Bytes> Archive::Read(const PakRecord& record, size_t capacity) const {
  // Holds only the wanted beginning, yet the loop pushes the whole packed file, so damage past
  // `capacity` is found too.
  Bytes contents(std::min(uint64_t{record.size}, capacity));
  ZStream stream(contents);

  Bytes buffer(std::min(size_t{record.packed_size}, read_step));
  // 150000 packed bytes go through as 65536, 65536 and 18928. An empty file skips the loop.
  for (size_t done = 0; done < record.packed_size; done += read_step) {
    const auto piece = std::span(buffer).first(std::min(record.packed_size - done, read_step));
    if (file_.read_at(data_start_ + record.offset + done, piece) != piece.size()) return std::nullopt;
    if (!stream.Push(piece)) return std::nullopt;
  }
  if (stream.InflatedSize() < record.size) return std::nullopt;
  return contents;
}
