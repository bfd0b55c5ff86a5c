#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gfx::effect::hlsl {

/// The HLSL that an entry point needs of an effect's source: the source with the functions and structures that the
/// entry point does not reach, through the names that it and every global use, blanked out. The compiler makes the
/// same shader of it and parses less. Line breaks and offsets stay, so that faults keep their lines; a source whose
/// top level does not read as declarations stays as it is.
///
/// The compiles of an effect's entry points each add a function at the end of the same source: the declarations
/// that an earlier source shares with the next are read once.
class ReachedSource {
 public:
  std::string of(std::string_view hlsl, std::string_view entry);

  /// A declaration of the top level, by its place in the source.
  struct Declaration {
    size_t begin = 0;
    size_t end = 0;
    /// The function that it declares or defines, or the structure that it alone defines; empty for a global, which
    /// every shader keeps, since the parameters lie in the shaders' constants in the order of their declarations.
    std::string defines;
    std::vector<std::string> names;  ///< That it uses, each once.
  };

 private:
  std::string source_;  ///< Of the declarations.
  std::vector<Declaration> declarations_;
};

/// For one compile.
inline std::string reached_source(std::string_view hlsl, std::string_view entry) {
  return ReachedSource().of(hlsl, entry);
}

}  // namespace gfx::effect::hlsl
