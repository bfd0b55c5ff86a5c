#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "field/articulated/project/project.h"
#include "platform/data/bytes.h"

namespace articulated::project {

/// The bytes of a file by its game path, or nothing.
using file_reader_t = std::function<std::optional<platform::Bytes>(const std::string& path)>;

/// Reads the project file and every file it lists: the packs, then the cell maps. Nothing, with `error` naming the
/// file at fault, its line and why, when any of them cannot be read.
std::optional<project_t> load_project(std::string_view path, const file_reader_t& read, std::string& error);

/// The game path of a file that the project names from a folder that it names, both in UTF-8 with either separator,
/// below the project's own folder. A character without a code page 932 form becomes a question mark.
std::string listed_path(std::string_view project_folder, std::string_view base, std::string_view name);

}  // namespace articulated::project
