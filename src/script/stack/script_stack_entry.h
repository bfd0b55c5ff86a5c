#pragma once

#include <string>

/// One level of the script stack: a label of a script file.
struct ScriptStackEntry {
  ScriptStackEntry(std::string path, std::string label);

  std::string path;       ///< As the caller spelt it.
  std::string base_name;  ///< Without folder and extension.
  std::string label;
  std::string identifier;  ///< The base name as it stands in the names of the file's three Lua functions.
};
