/*
 * Brings an installation folder up to date with a folder of sources. The plan, a sorted map from
 * each target path to its source and conversion, drives everything: what to delete, what to
 * convert and what the manifest lists. A folder whose name ends in ".pak" is one entry in it and
 * gets a plan of its own when it is packed.
 */
#include "assets/installation.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "assets/conversions.h"
#include "formats/json.h"
#include "formats/pak_writer.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

/// Lists the files that the last run answered for, one to a line.
constexpr std::string_view manifest_name = ".assets";

struct Recipe {
  fs::path source;
  const Conversion* conversion;
};

/// How each file is made, by its path in the installation.
using Plan = std::map<fs::path, Recipe>;

/// Such a folder becomes one file.
bool is_archive_folder(const fs::path& source) { return source.extension() == ".pak" && fs::is_directory(source); }

// Swaps the endings without adding a separator: "x.tune.json" with the target ending "a.wav"
// becomes "xa.wav".
fs::path converted_name(const fs::path& source, const Conversion& conversion) {
  std::string name = source;
  name.resize(name.size() - conversion.source_ending.size());
  return name.append(conversion.target_ending);
}

Plan plan_folder(const fs::path& folder) {
  Plan plan;
  for (fs::recursive_directory_iterator entry(folder); entry != end(entry); ++entry) {
    const fs::path& source = entry->path();
    const bool hidden = source.filename().string().starts_with('.');
    // Hidden folders are skipped with all they hold. An archive folder is not entered either, but
    // stays in the plan as a single source.
    if (hidden || is_archive_folder(source)) entry.disable_recursion_pending();
    if (hidden || (entry->is_directory() && !is_archive_folder(source))) continue;
    for (const Conversion& conversion : conversions_for(source.string())) {
      const fs::path name = converted_name(source.lexically_relative(folder), conversion);
      // Two sources may differ only in their endings; without this check one would silently
      // replace the other.
      if (!plan.emplace(name, Recipe{source, &conversion}).second) {
        throw std::runtime_error(fmt::format("{}: two sources make this file", name.string()));
      }
    }
  }
  return plan;
}

/// Of a folder, the last change to anything in it.
fs::file_time_type last_change(const fs::path& source) {
  // A folder's own time counts as well, since removing a file changes that and no remaining file's
  // time.
  fs::file_time_type latest = fs::last_write_time(source);
  if (!fs::is_directory(source)) return latest;
  for (const auto& entry : fs::recursive_directory_iterator(source)) latest = std::max(latest, entry.last_write_time());
  return latest;
}

// The conversions see only text, so the source's path is added to their errors here.
platform::Bytes convert_file(const Recipe& recipe) try {
  std::ifstream in(recipe.source, std::ios::binary);
  if (!in) throw std::runtime_error("cannot be read");
  return recipe.conversion->convert(std::string(std::istreambuf_iterator<char>(in), {}));
} catch (const std::exception& error) {
  throw std::runtime_error(fmt::format("{}: {}", recipe.source.string(), error.what()));
}

platform::Bytes convert_archive(const fs::path& folder) {
  formats::PakWriter archive;
  // The plan is sorted, so the entries' order doesn't depend on how the file system lists them.
  for (const auto& [name, recipe] : plan_folder(folder)) {
    std::string path = name;
    std::ranges::replace(path, '/', '\\');
    // An entry carries the time of its source's last change, in whole seconds, not the time of
    // packing.
    const auto written = std::chrono::file_clock::to_sys(last_change(recipe.source)).time_since_epoch();
    archive.add(formats::game_text(path), convert_file(recipe),
                platform::to_file_time(written / std::chrono::seconds(1)));
  }
  return archive.finish();
}

/// The file appears whole or not at all, so that an interrupted run leaves nothing that looks up to date.
void write(const fs::path& target, platform::ByteView bytes) {
  fs::create_directories(target.parent_path());
  const fs::path draft = target.string() + ".part";
  // The flush comes before the test, so that a failure to write out buffered bytes is noticed too.
  if (!(std::ofstream(draft, std::ios::binary) << platform::as_text(bytes) << std::flush)) {
    throw std::runtime_error(fmt::format("{}: cannot be written", target.string()));
  }
  // The draft lies in the target's own folder, so the rename stays within one file system.
  fs::rename(draft, target);
}

void remove_orphans(const fs::path& target, const Plan& plan) {
  std::ifstream old_manifest(target / manifest_name);
  for (std::string name; std::getline(old_manifest, name);) {
    // Deletes only names from the old manifest. On a first run there is none, the loop ends at
    // once and nothing is removed.
    if (!plan.contains(name)) fs::remove(target / name);
  }
}

void write_manifest(const fs::path& target, const Plan& plan) {
  std::string manifest;
  for (const auto& [name, recipe] : plan) manifest += name.string() + '\n';
  write(target / manifest_name, platform::text_bytes(manifest));
}

}  // namespace

void install(const fs::path& sample, const fs::path& target, fs::file_time_type converters_changed) {
  const Plan plan = plan_folder(sample);
  // Must run before write_manifest replaces the list that it reads.
  remove_orphans(target, plan);
  for (const auto& [name, recipe] : plan) {
    const fs::path file = target / name;
    // The file must be strictly newer; with equal times it is made again.
    if (fs::exists(file) && fs::last_write_time(file) > std::max(last_change(recipe.source), converters_changed))
      continue;
    write(file, is_archive_folder(recipe.source) ? convert_archive(recipe.source) : convert_file(recipe));
  }
  write_manifest(target, plan);
}

}  // namespace assets
