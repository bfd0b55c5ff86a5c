#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gfx/effect/hlsl/source_error.h"

namespace gfx::effect::hlsl {

/// The line numbers that `#line N` and `#line N "file"` give the lines after them.
class LineNumbers {
 public:
  /// From line `source_line` of the source on, lines count from `number` in `file` (empty: the source itself).
  void mark(int source_line, int number, std::string file);
  /// The file (empty: the source itself) that line `source_line` of the source stands in, and its number there.
  std::pair<std::string, int> of(int source_line) const;
  /// The file that a `#line` before `source_line` names.
  const std::string& file_at(int source_line) const;

 private:
  struct Mark {
    int source_line;
    int number;
    std::string file;
  };
  std::vector<Mark> marks_;  ///< In the order of their lines.
};

/// Runs the C preprocessor over an effect's source as the effect compiler does without macros of its own and without
/// an include handler: `#define` with arguments, `#` and `##`, `#undef`, `#if`, `#ifdef`, `#ifndef`, `#elif`, `#else`,
/// `#endif`, `#error`, `#line` and `#pragma`; every `#include` fails.
///
/// The text that comes back keeps the source's line breaks, so that line N of it stems from line N of the source:
/// comments become spaces, directives and the lines that `#if` leaves out become empty, and a macro call that spans
/// lines is expanded on its first. What `#line` says goes to `lines`, if given, as the lines are read, so that a
/// fault found later names the line as `#line` numbers it. Throws `SourceError` at the line of the source at fault.
std::string preprocess(std::string_view source, LineNumbers* lines = nullptr);

/// Why `#include` fails, for the file that it spells (`"common.fxh"` or `<common.fxh>`).
std::string include_refused(std::string_view spelling);

}  // namespace gfx::effect::hlsl
