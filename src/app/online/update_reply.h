#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/system/product.h"

// What the update server answers: a status, and for 101 lines of "key=value".

enum UpdateKey { key_name, key_major, key_minor, key_revision, key_file, key_exec, key_count };

constexpr int update_offered = 101;

struct UpdateReply {
  int status = 0;
  std::multimap<int, std::string> entries;    ///< Every value under its key, each key's in reply order.
  std::array<std::string, key_count> values;  ///< The last value of each key.

  std::optional<std::string> First(UpdateKey key) const;
  std::vector<std::string> All(UpdateKey key) const;
};

UpdateReply ParseUpdateReply(std::string_view text);

/// The last part of an address's path, which names its file in the update folder. Nothing unless that is a plain
/// name: no separator, no "." or "..", nothing unprintable.
std::optional<std::string> UpdateFileName(std::string_view address);

/// An update that may be offered: it has a name, every file comes over https under a plain name, and the program to
/// start is one of them.
struct UpdateOffer {
  std::string name;
  ProductVersion version;
  std::vector<std::string> files;
  std::string program;  ///< Its name in the update folder.
};

/// Nothing, and a line in the log, for a reply that offers nothing or nothing that may be run.
std::optional<UpdateOffer> MakeUpdateOffer(const UpdateReply& reply);

/// The revision as a letter: 'a' for 1, 'b' for 2, and a blank for 0.
char RevisionLetter(uint16_t revision);
