/*
 * Turns the words of the command line into contact sheets: a name selects one or more sheets, each
 * sheet gets a stage of its own, and its exhibits are played on that stage, pasted in as tiles and
 * reported with their length and faults. `articulated` or `effect` as the first word hands the
 * remaining words to another viewer instead. A fault in an exhibit does not stop the run but shows
 * in the exit status, while a runtime error ends it at once.
 */
#include <fmt/format.h>

#include <fstream>
#include <span>
#include <stdexcept>

#include "gallery/articulated_viewer.h"
#include "gallery/effect_viewer.h"
#include "gallery/showing.h"
#include "platform/files/drives.h"
#include "platform/image/image_file.h"

namespace {

using namespace gallery;
using Exhibits = std::vector<const Exhibit*>;

constexpr std::string_view usage =
    "usage: vantoria-gallery [--game DIR] [--out DIR] all|THEME|THEME/EXHIBIT...\n"
    "       vantoria-gallery articulated PROJECT.sspj --animation NAME --frames LIST --out DIR\n"
    "       vantoria-gallery effect FILE [--technique NAME] [--pass N] [--set NAME=V1,V2,...]... "
    "[--texture NAME=PICTURE]... [--size WxH] [--list] [--out PNG]";

struct Arguments {
  // The game folder is a sibling of the program's folder: a program at /x/bin/gallery gives
  // /x/game.
  std::filesystem::path game = platform::program_file().parent_path().parent_path() / "game";
  std::filesystem::path out;  ///< Without it the exhibits are only checked.
  std::vector<std::string_view> names;
};

/// A theme gets a row for each exhibit; one exhibit gets the whole sheet.
struct Sheet {
  std::string name;
  // These point into the vectors of the registered themes, which must stay unchanged while a sheet
  // is in use.
  Exhibits exhibits;
  int rows_each = 1;
  math::Size tile{256, 176};
  int columns = 7;
};

// An option takes the word after it as its value and every other word counts as a name, so names
// and options may be mixed. The names are views into argv.
Arguments parse_arguments(std::span<char*> words) {
  Arguments arguments;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word != "--game" && word != "--out") {
      arguments.names.push_back(word);
    } else if (++i < words.size()) {
      (word == "--game" ? arguments.game : arguments.out) = words[i];
    }
  }
  return arguments;
}

// `all` gives one sheet for each theme, a theme's name gives that theme's sheet, and THEME/EXHIBIT
// gives a sheet with a single exhibit. A name that matches nothing throws, so a misspelt one
// cannot pass for a successful check.
std::vector<Sheet> sheets_named(std::string_view name) {
  std::vector<Sheet> sheets;
  for (const Theme* theme : all_themes()) {
    Sheet whole{std::string(theme->name)};
    for (const Exhibit& exhibit : theme->exhibits) {
      whole.exhibits.push_back(&exhibit);
      if (name != fmt::format("{}/{}", theme->name, exhibit.name)) continue;
      // Three rows of four tiles show the exhibit at 12 moments instead of 7. The sheet stays as
      // wide as a theme's: 4 * 448 = 7 * 256 = 1792.
      sheets.push_back({fmt::format("{}-{}", theme->name, exhibit.name), {&exhibit}, 3, {448, 308}, 4});
    }
    if (name == "all" || name == theme->name) sheets.push_back(whole);
  }
  if (sheets.empty()) throw std::runtime_error(fmt::format("there is no \"{}\"", name));
  return sheets;
}

void save(const platform::Image& picture, const std::filesystem::path& path) {
  create_directories(path.parent_path());
  const auto file = encode_image(picture, platform::ImageFileFormat::Png, platform::ImageChannels::Rgb);
  // The flush comes before the stream is tested, so an error that only appears when buffered bytes
  // reach the disk is noticed too.
  if (!file || !(std::ofstream(path, std::ios::binary) << platform::as_text(*file) << std::flush)) {
    throw std::runtime_error(fmt::format("{} cannot be written", path.native()));
  }
}

/// Answers whether all its exhibits are sound.
bool make_sheet(const Sheet& sheet, const Arguments& arguments) {
  // The display gets its size when the stage is constructed, so sheets with different tiles cannot
  // share one.
  Stage stage(arguments.game, sheet.tile);
  const auto [width, height] = sheet.tile;
  platform::Image picture({width * sheet.columns, height * sheet.rows_each * static_cast<int>(sheet.exhibits.size())});
  int tile = 0;
  bool sound = true;
  for (const Exhibit* exhibit : sheet.exhibits) {
    const Showing showing = show(stage, *exhibit, sheet.columns * sheet.rows_each);
    for (const platform::Image& frame : showing.frames) {
      // The count runs on across exhibits. As each exhibit yields columns * rows_each frames, the
      // next one starts on a fresh row: with 7 columns of 256x176, tile 9 goes to column 2 of row
      // 1, at (512, 176).
      picture.paste(frame, {tile % sheet.columns * width, tile / sheet.columns * height});
      ++tile;
    }
    fmt::print("{}/{}: {:.2f} s\n", sheet.name, exhibit->name, showing.ended);
    for (const std::string& fault : showing.faults) fmt::print("  FAULT: {}\n", fault);
    sound &= showing.faults.empty();
  }
  if (!arguments.out.empty()) save(picture, arguments.out / (sheet.name + ".png"));
  return sound;
}

void print_catalogue() {
  fmt::print("{}\n", usage);
  for (const Theme* theme : all_themes()) {
    fmt::print("{}:", theme->name);
    for (const Exhibit& exhibit : theme->exhibits) fmt::print(" {}", exhibit.name);
    fmt::print("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::span words = std::span(argv, argc).subspan(1);
  if (!words.empty() && std::string_view(words[0]) == "articulated") return view_articulated(words.subspan(1));
  if (!words.empty() && std::string_view(words[0]) == "effect") return view_effect(words.subspan(1));
  try {
    const Arguments arguments = parse_arguments(std::span(argv, argc).subspan(1));
    // Without names the loop below has nothing to do, so printing the catalogue ends in success.
    if (arguments.names.empty()) print_catalogue();
    bool sound = true;
    for (const std::string_view name : arguments.names) {
      // `&=` does not short-circuit, so the remaining sheets are still made after one has failed.
      for (const Sheet& sheet : sheets_named(name)) sound &= make_sheet(sheet, arguments);
    }
    return sound ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::runtime_error& error) {
    fmt::print(stderr, "vantoria-gallery: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
