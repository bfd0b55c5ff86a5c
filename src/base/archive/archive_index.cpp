/*
 * Joins the directories of several archives into one tree of hash maps and looks paths up in it.
 * `Merge` walks a new directory alongside the tree, and `Find` descends it one name at a time.
 * Names are compared exactly, so both the entries and the paths must already be in lower case.
 */
#include "base/archive/archive_index.h"

#include <algorithm>

#include "base/files/wildcard.h"
#include "platform/text/sjis.h"

namespace {

using Folder = ArchiveIndex::Folder;

void Merge(Folder& folder, const Archive& archive, std::vector<ArchiveEntry>& entries) {
  for (ArchiveEntry& entry : entries) {
    const auto [place, is_new] = folder.try_emplace(std::move(entry.name));
    ArchiveIndex::Node& node = place->second;

    // The newest copy wins, so that a patch archive needs no particular name.
    const bool is_newer_file = !entry.record.is_folder() && entry.record.write_time > node.record.write_time;
    // On a tie the copy added first stays: times 100, 100 and 101 leave the third. Replacing the
    // node also drops its children, while a folder met again keeps its record and only gains
    // entries.
    if (is_new || is_newer_file) node = {entry.record, &archive};

    if (entry.children.empty()) continue;
    if (!node.children) node.children = std::make_unique<Folder>();
    Merge(*node.children, archive, entry.children);
  }
}

// A plain name is a hash lookup. A wildcard scans the folder and takes the first match in the
// map's unspecified order.
Folder::const_iterator FindName(const Folder& folder, std::string_view name) {
  if (!HasWildcards(name)) return folder.find(std::string(name));
  return std::ranges::find_if(folder, [&](const auto& node) { return MatchFileName(name, node.first); });
}

}  // namespace

void ArchiveIndex::Add(const Archive& archive, std::vector<ArchiveEntry> entries) { Merge(root_, archive, entries); }

const Folder::value_type* ArchiveIndex::Find(std::string_view path) const {
  const Folder* folder = &root_;
  // For "a\b\c.txt" this enters "a", then "b", and leaves "c.txt" for `FindName`. Wildcards in
  // folder names are taken literally.
  for (size_t end; (end = sjis::find_first_of(path, "\\")) != path.npos; path.remove_prefix(end + 1)) {
    const auto found = folder->find(std::string(path.substr(0, end)));
    if (found == folder->end() || !found->second.children) return nullptr;
    folder = found->second.children.get();
  }
  const auto found = FindName(*folder, path);
  return found == folder->end() ? nullptr : &*found;
}
