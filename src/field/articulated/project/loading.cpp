// Puts a project together from its files. The names in the files are UTF-8 and may use either separator; game paths
// are code page 932 with backslashes.

#include "field/articulated/project/loading.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/files/game_path.h"
#include "platform/text/sjis.h"

namespace articulated::project {
namespace {

/// A fault of a file that the project lists, or of the project itself.
struct file_error_t {
  std::string text;
};

std::string game_name(std::string_view utf8) {
  std::string name = sjis::from_utf8(utf8);
  std::ranges::replace(name, '/', '\\');
  return name;
}

template <class Read>
auto read_file(const file_reader_t& read, const std::string& path, Read&& parse) {
  const std::optional<platform::Bytes> bytes = read(path);
  if (!bytes) throw file_error_t{fmt::format("{}: cannot be read", path)};
  try {
    return parse(platform::as_text(*bytes));
  } catch (const format_error_t& error) {
    throw file_error_t{fmt::format("{}({}): {}", path, error.line, error.text)};
  }
}

/// The pack's cell maps, by the file names that the project lists; one that the project lacks is passed over.
void bind_cell_maps(anime_pack_t& pack, const std::vector<cell_map_t>& maps) {
  for (const std::string& file : pack.cell_map_files) {
    const auto found = std::ranges::find(maps, file, &cell_map_t::file_name);
    if (found != maps.end()) pack.cell_maps.push_back(static_cast<int>(found - maps.begin()));
  }
}

project_t load(std::string_view path, const file_reader_t& read) {
  project_t project{.file = read_file(read, std::string(path), read_project_file)};
  const std::string_view folder = platform::folder_of(path);
  const project_settings_t& settings = project.file.settings;
  for (const std::string& name : project.file.anime_pack_files) {
    anime_pack_t pack = read_file(read, listed_path(folder, settings.anime_folder, name), read_anime_pack);
    pack.file_name = name;
    project.packs.push_back(std::move(pack));
  }
  for (const std::string& name : project.file.cell_map_files) {
    cell_map_t map = read_file(read, listed_path(folder, settings.cell_map_folder, name), read_cell_map);
    map.file_name = name;
    project.cell_maps.push_back(std::move(map));
  }
  for (anime_pack_t& pack : project.packs) bind_cell_maps(pack, project.cell_maps);
  return project;
}

}  // namespace

std::string listed_path(std::string_view project_folder, std::string_view base, std::string_view name) {
  return platform::combine_paths(platform::combine_paths(project_folder, game_name(base)), game_name(name));
}

std::optional<project_t> load_project(std::string_view path, const file_reader_t& read, std::string& error) {
  try {
    return load(path, read);
  } catch (const file_error_t& failure) {
    error = failure.text;
    return std::nullopt;
  }
}

}  // namespace articulated::project
