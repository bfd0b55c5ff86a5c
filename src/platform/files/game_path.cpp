/*
 * Splits, simplifies and joins path texts. file_name, extension_of and without_extension rest on
 * the cut that folder_of makes, while canonical_path and combine_paths rebuild a path from the
 * list of names_in. The returned views point into the caller's text, which must outlive them.
 */
#include "platform/files/game_path.h"

#include <vector>

#include "platform/text/sjis.h"

namespace platform {
namespace {

constexpr size_t npos = std::string_view::npos;
constexpr std::string_view separators = "\\/";

size_t drive_size(std::string_view path) { return path.size() >= 2 && path[1] == ':' ? 2 : 0; }

}  // namespace

bool is_absolute(std::string_view path) { return path.find(':') != npos || path.starts_with("\\\\"); }

std::string_view file_name(std::string_view path) { return path.substr(folder_of(path).size()); }

std::string_view folder_of(std::string_view path) {
  // In code page 932 the second byte of a character can equal a backslash, as in 0x95 0x5C, so a
  // plain byte search could cut a character in half.
  const size_t separator = sjis::find_last_of(path, separators);
  return path.substr(0, separator == npos ? drive_size(path) : separator + 1);
}

std::string_view extension_of(std::string_view path) {
  const std::string_view name = file_name(path);
  const size_t dot = name.rfind('.');
  return dot == npos ? std::string_view() : name.substr(dot);
}

std::string_view without_extension(std::string_view path) {
  return path.substr(0, path.size() - extension_of(path).size());
}

std::vector<std::string_view> names_in(std::string_view path) {
  std::vector<std::string_view> names;
  for (size_t start = drive_size(path); start < path.size();) {
    const size_t end = std::min(sjis::find_first_of(path, separators, start), path.size());
    const std::string_view name = path.substr(start, end - start);
    // A ".." with no name left to cancel stays: "a\..\..\b" gives ".." and "b".
    if (name == ".." && !names.empty() && names.back() != "..") {
      names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    start = end + 1;
  }
  return names;
}

std::string canonical_path(std::string_view path) {
  std::string result(path.substr(0, drive_size(path)));
  if (!result.empty()) result += '\\';

  const std::vector<std::string_view> names = names_in(path);
  for (const std::string_view name : names) result.append(name) += '\\';
  // The closing backslash stays only if the path ended in one: "bmp/" gives "bmp\", "bmp/a" gives
  // "bmp\a".
  if (!names.empty() && !file_name(path).empty()) result.pop_back();
  return result;
}

std::string combine_paths(std::string_view folder, std::string_view path) {
  if (is_absolute(path)) return canonical_path(path);
  return canonical_path(std::string(folder).append("\\").append(path));
}

}  // namespace platform
