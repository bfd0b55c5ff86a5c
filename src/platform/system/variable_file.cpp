/*
 * Scans a file line by line for a variable; the whole file is read, so a later assignment replaces
 * an earlier one.
 */
#include "platform/system/variable_file.h"

#include <fstream>
#include <iomanip>
#include <sstream>

namespace platform {

std::string read_variable(const std::filesystem::path& file, std::string_view name) {
  const std::string start = std::string(name) + '=';
  std::string value;
  std::ifstream stream(file);
  for (std::string line; std::getline(stream, line);) {
    // std::quoted removes the quotes and backslash escapes; an unquoted value ends at the first
    // space.
    if (line.starts_with(start)) std::istringstream(line.substr(start.size())) >> std::quoted(value);
  }
  return value;
}

}  // namespace platform
