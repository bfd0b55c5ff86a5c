/*
 * Collects files in a tree of folders and joins them into one archive. `add` compresses the
 * contents at once and appends them to the data, while `finish` writes the headers, the compressed
 * directory and then that data.
 */
#include "formats/pak_writer.h"

#include "base/archive/pak_format.h"
#include "base/compress/blob.h"
#include "base/compress/z_stream.h"
#include "platform/files/game_path.h"

namespace formats {

PakWriter& PakWriter::add(std::string_view path, platform::ByteView contents, platform::FileTime write_time) {
  Entry* entry = &root_;
  // Creates the folders that are still absent on the way.
  for (const std::string_view name : platform::names_in(path)) entry = &entry->children[std::string(name)];

  const platform::Bytes packed = contents.empty() ? platform::Bytes() : Deflate(default_compression, contents).value();
  *entry = {.offset = data_.size(), .size = contents.size(), .packed_size = packed.size(), .write_time = write_time};
  // The entry took its offset before this, so it counts from the start of the data, not of the
  // file. Adding a path again replaces its entry, but the earlier bytes stay in the data.
  data_.write_bytes(packed);
  return *this;
}

platform::Bytes PakWriter::finish() const {
  platform::ByteWriter directory;
  write_children(root_, directory);
  const platform::Bytes packed = Deflate(default_compression, directory.bytes()).value();
  // The root has no record of its own, so the header tells how many records it holds.
  const PakDirectoryHeader header{.root_count = static_cast<uint32_t>(root_.children.size()),
                                  .size = static_cast<uint32_t>(directory.size()),
                                  .packed_size = static_cast<uint32_t>(packed.size())};
  return platform::ByteWriter().write(PakHeader()).write(header).write_bytes(packed).write_bytes(data_.bytes()).take();
}

void PakWriter::write_children(const Entry& folder, platform::ByteWriter& directory) {
  for (const auto& [name, entry] : folder.children) {
    // A folder's record gives the number of its children as the size, and they follow directly
    // after its name, each with its own subtree. That count is how a reader finds the folder's
    // end.
    const bool is_folder = !entry.children.empty();
    directory.write(PakRecord{.offset = entry.offset,
                              .size = is_folder ? entry.children.size() : entry.size,
                              .packed_size = static_cast<uint32_t>(entry.packed_size),
                              .attributes = is_folder ? platform::folder_attribute : platform::plain_file_attribute,
                              .creation_time = entry.write_time,
                              .access_time = entry.write_time,
                              .write_time = entry.write_time});
    directory.write_terminated_text(name);
    write_children(entry, directory);
  }
}

}  // namespace formats
