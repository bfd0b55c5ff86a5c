#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/data/bytes.h"

/// One reader of bytes that come from outside the program, as the fuzzer drives it.
struct FuzzReader {
  std::string_view name;
  /// Which files of the sample installation start its corpus: game paths with wildcards, such as "sprite\\*.spr".
  std::vector<std::string_view> sample_files;
  /// More inputs to start from, made by the project's own writers.
  std::function<std::vector<platform::Bytes>()> make_seeds;
  /// Reads the bytes as the game would read such a file. Whatever the reader reports as an error is fine; a crash,
  /// a hang or a sanitizer report is a finding.
  std::function<void(platform::ByteView)> read;
};

/// Every reader, each once.
std::span<const FuzzReader> FuzzReaders();
