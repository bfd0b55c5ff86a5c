// One fuzzing program for all readers of outside bytes. libFuzzer runs it:
//
//     vantoria-fuzz --reader=sprite [libFuzzer's options] CORPUS...
//     vantoria-fuzz --reader=sprite --seeds=CORPUS --game=build/fuzz/game
//     vantoria-fuzz --list
//
// The second form writes the reader's first inputs and stops. fuzz/run runs every reader in turn.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/files/wildcard.h"
#include "environment.h"
#include "reader.h"

namespace fs = std::filesystem;

namespace {

/// Sample files larger than this only slow the fuzzer down.
constexpr uintmax_t max_seed_size = 64 * 1024;

const FuzzReader* chosen = nullptr;

/// Takes `--name=value` out of the arguments, so that libFuzzer does not see it.
std::string TakeOption(int& argc, char** argv, std::string_view name) {
  const std::string prefix = "--" + std::string(name) + "=";
  for (int k = 1; k < argc; ++k) {
    const std::string_view argument = argv[k];
    if (!argument.starts_with(prefix)) continue;
    std::string value(argument.substr(prefix.size()));
    for (int next = k + 1; next <= argc; ++next) argv[next - 1] = argv[next];
    --argc;
    return value;
  }
  return {};
}

bool TakeFlag(int& argc, char** argv, std::string_view name) {
  for (int k = 1; k < argc; ++k) {
    if (argv[k] != "--" + std::string(name)) continue;
    for (int next = k + 1; next <= argc; ++next) argv[next - 1] = argv[next];
    --argc;
    return true;
  }
  return false;
}

const FuzzReader* FindReader(std::string_view name) {
  for (const FuzzReader& reader : FuzzReaders()) {
    if (reader.name == name) return &reader;
  }
  return nullptr;
}

void WriteSeed(const fs::path& folder, int number, platform::ByteView bytes) {
  std::ofstream(folder / ("seed-" + std::to_string(number)), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// The matching files of the sample installation, whose folders are lower case, and then the made seeds.
int WriteSeeds(const FuzzReader& reader, const fs::path& folder, const fs::path& game) {
  fs::create_directories(folder);
  int count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(game.empty() ? fs::path(".") : game)) {
    if (game.empty()) break;
    if (!entry.is_regular_file() || entry.file_size() > max_seed_size) continue;
    std::string game_path = fs::relative(entry.path(), game).string();
    std::replace(game_path.begin(), game_path.end(), '/', '\\');
    for (const std::string_view pattern : reader.sample_files) {
      if (!MatchWildcard(pattern, game_path)) continue;
      fs::copy_file(entry.path(), folder / ("sample-" + std::to_string(count++)), fs::copy_options::overwrite_existing);
      break;
    }
  }
  if (reader.make_seeds) {
    for (const platform::Bytes& seed : reader.make_seeds()) WriteSeed(folder, count++, seed);
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (TakeFlag(*argc, *argv, "list")) {
    for (const FuzzReader& reader : FuzzReaders()) std::puts(std::string(reader.name).c_str());
    std::exit(0);
  }
  const std::string name = TakeOption(*argc, *argv, "reader");
  chosen = FindReader(name);
  if (!chosen) {
    std::fprintf(stderr, "Name a reader with --reader=NAME; --list lists them. \"%s\" is none.\n", name.c_str());
    std::exit(2);
  }
  PrepareFuzzEnvironment();
  const std::string seeds = TakeOption(*argc, *argv, "seeds");
  if (!seeds.empty()) {
    const int count = WriteSeeds(*chosen, seeds, TakeOption(*argc, *argv, "game"));
    std::printf("%d seeds for %s\n", count, std::string(chosen->name).c_str());
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  chosen->read(platform::ByteView(data, size));
  return 0;
}
