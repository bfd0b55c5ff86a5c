#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/archive/archive.h"

/// The entries of several archives as one tree.
class ArchiveIndex {
 public:
  struct Node;
  using Folder = std::unordered_map<std::string, Node>;

  struct Node {
    PakRecord record;
    const Archive* archive = nullptr;
    std::unique_ptr<Folder> children;
  };

  /// Folders merge, and a file replaces what is strictly older. The archive must outlive the index.
  void Add(const Archive& archive, std::vector<ArchiveEntry> entries);

  /// The name and node of a relative path in lower case, or null. The last name may hold wildcards.
  const Folder::value_type* Find(std::string_view path) const;

 private:
  Folder root_;
};
