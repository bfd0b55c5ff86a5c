#include "platform/files/folder_index.h"

#include <chrono>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Time stamps are coarse, so a folder that changed this recently can change again under the same stamp.
constexpr std::chrono::seconds stamp_resolution{2};

struct FolderIndex {
  std::optional<fs::file_time_type> valid_for_stamp;
  std::unordered_map<std::string, std::string> spellings;
};

std::string folded(std::string utf8) {
  for (char& c : utf8) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return utf8;
}

FolderIndex read_index(const fs::path& folder, fs::file_time_type stamp) {
  FolderIndex index;
  if (std::chrono::abs(fs::file_time_type::clock::now() - stamp) > stamp_resolution) index.valid_for_stamp = stamp;

  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename();
    std::string& spelling = index.spellings[folded(name)];
    spelling = std::max(spelling, name);  // Of names that differ only in case, always the same one.
  }
  if (error) index.valid_for_stamp.reset();
  return index;
}

}  // namespace

std::optional<std::string> spelling_on_disk(const fs::path& folder, const std::string& utf8_name) {
  // Never destroyed, because the destructors of other statics still log.
  static auto& indexes = *new std::unordered_map<std::string, FolderIndex>;
  static std::mutex mutex;

  std::error_code error;
  if (fs::exists(folder / utf8_name, error)) return utf8_name;
  const fs::file_time_type stamp = fs::last_write_time(folder, error);
  if (error) return std::nullopt;

  const std::scoped_lock lock(mutex);
  FolderIndex& index = indexes[folder.native()];
  if (index.valid_for_stamp != stamp) index = read_index(folder, stamp);
  const auto found = index.spellings.find(folded(utf8_name));
  if (found == index.spellings.end()) return std::nullopt;
  return found->second;
}

}  // namespace platform
