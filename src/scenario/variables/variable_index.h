#pragma once

#include <string>
#include <string_view>
#include <vector>

// The script variables that the authors have documented in "_variable.esc" (docs/scripting.md).

struct IndexedVariable {
  std::string name;
  std::string comment;

  bool operator==(const IndexedVariable&) const = default;
};

/// Empty for a text without the heading.
std::vector<IndexedVariable> ParseVariableIndex(std::string_view text);

std::vector<IndexedVariable> LoadVariableIndex();
