#pragma once

#include <stdexcept>
#include <string>

namespace gfx::effect::hlsl {

/// A fault of an effect's source, at a line counted from 1.
struct SourceError : std::runtime_error {
  SourceError(int line, const std::string& reason) : std::runtime_error(reason), line(line) {}

  int line;
};

}  // namespace gfx::effect::hlsl
