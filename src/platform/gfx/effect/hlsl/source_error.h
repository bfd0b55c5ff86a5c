#pragma once

#include <stdexcept>
#include <string>

namespace gfx::effect::hlsl {

/// A fault of an effect's source, at a line counted from 1.
struct SourceError : std::runtime_error {
  SourceError(int line, const std::string& reason) : std::runtime_error(reason), line(line) {}

  int line;
  std::string file;  ///< The file that `#line` names, or empty for the source itself.
};

}  // namespace gfx::effect::hlsl
