#pragma once

#include <string>
#include <string_view>

#include "platform/gfx/effect/hlsl/source_error.h"

namespace gfx::effect::hlsl {

/// Runs the C preprocessor over an effect's source as the effect compiler does without macros of its own and without
/// an include handler: `#define` with arguments, `#` and `##`, `#undef`, `#if`, `#ifdef`, `#ifndef`, `#elif`, `#else`,
/// `#endif`, `#error` and `#pragma`; every `#include` fails.
///
/// The text that comes back keeps the source's line breaks, so that line N of it stems from line N of the source:
/// comments become spaces, directives and the lines that `#if` leaves out become empty, and a macro call that spans
/// lines is expanded on its first. Throws `SourceError` at the line at fault.
std::string preprocess(std::string_view source);

}  // namespace gfx::effect::hlsl
