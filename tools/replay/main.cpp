/*
 * Turns command-line option pairs into one Arguments value, then plays a scripted game from it and
 * can save the sound it made. Parsing ends before a game is created, and main tells the two phases
 * apart by whether the Arguments exist, which picks the exit status and decides if the usage text
 * is shown.
 */
#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "base/settings/registry.h"
#include "platform/text/sjis.h"
#include "replay/input_script.h"

namespace {

constexpr int status_failed = 1;
constexpr int status_misused = 2;

constexpr std::string_view usage =
    "usage: vantoria-replay --game DIR --user DIR [--input FILE] [--frames N] [--seed N] [--audio FILE.wav]\n"
    "                       [--set SECTION/NAME=NUMBER]...";

struct Setting {
  std::string section;
  std::string name;
  int32_t value;
};

struct Arguments {
  replay::Options options;
  std::string script;
  std::filesystem::path audio;
  std::vector<Setting> settings;
};

Setting parse_setting(std::string_view text) {
  // The first slash and the last equals sign split the text, so a name may hold either: "A/B=C=5"
  // gives section "A", name "B=C", value 5.
  const size_t slash = text.find('/'), equals = text.rfind('=');
  // A missing slash is npos, which is above any position, so the second test rejects that too.
  if (equals == text.npos || slash >= equals) throw std::runtime_error(fmt::format("\"{}\" is no setting", text));
  return {sjis::from_utf8(text.substr(0, slash)), sjis::from_utf8(text.substr(slash + 1, equals - slash - 1)),
          static_cast<int32_t>(replay::parse_number(text.substr(equals + 1)))};
}

std::string read_script(const std::filesystem::path& path) {
  const std::ifstream file(path);
  if (!file) throw std::runtime_error(fmt::format("{} cannot be read", path.native()));
  return (std::ostringstream() << file.rdbuf()).str();
}

// A repeated option replaces its earlier value, except --set, which adds up. The script is read
// here, so an unreadable file counts as misuse.
void take_option(Arguments& arguments, std::string_view option, std::string_view value) {
  if (option == "--game") {
    arguments.options.game = value;
  } else if (option == "--user") {
    arguments.options.user = value;
  } else if (option == "--input") {
    arguments.script = read_script(value);
  } else if (option == "--frames") {
    // Negative counts become 0.
    arguments.options.frames = std::max<int64_t>(replay::parse_number(value), 0);
  } else if (option == "--seed") {
    arguments.options.seed = static_cast<uint32_t>(replay::parse_number(value));
  } else if (option == "--audio") {
    arguments.audio = value;
  } else if (option == "--set") {
    arguments.settings.push_back(parse_setting(value));
  } else {
    throw std::runtime_error(fmt::format("{} is no option", option));
  }
}

Arguments parse_arguments(std::span<char*> words) {
  if (words.size() % 2 != 0) throw std::runtime_error("every option takes a value");
  Arguments arguments;
  for (size_t i = 0; i < words.size(); i += 2) take_option(arguments, words[i], words[i + 1]);
  // Also catches a missing --game, since an empty path is no directory.
  if (!is_directory(arguments.options.game)) throw std::runtime_error("--game names no folder");
  if (arguments.options.user.empty()) throw std::runtime_error("--user is missing");
  return arguments;
}

void run(const Arguments& arguments) {
  replay::Game game(arguments.options);
  for (const auto& [section, name, value] : arguments.settings) WriteRegistryDword(value, section, name);
  audio::CapturingOutput& sound = game.host().audio_output();
  // Recording begins before start() so that sound made while starting is captured too.
  if (!arguments.audio.empty()) sound.record();

  if (!game.start()) throw std::runtime_error("the game did not start");
  play(game, arguments.script);
  game.run(arguments.options.frames.value_or(0));
  game.finish();
  if (!arguments.audio.empty() && !sound.save(arguments.audio)) throw std::runtime_error("the sound cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Arguments> arguments;
  try {
    arguments = parse_arguments(std::span(argv, argc).subspan(1));
    run(*arguments);
    return 0;
  } catch (const std::runtime_error& error) {
    fmt::print(stderr, "vantoria-replay: {}\n", error.what());
    // Still empty if parsing threw; a failure inside run() leaves it filled and gives status 1
    // without the usage text.
    if (!arguments) fmt::print(stderr, "{}\n", usage);
    return arguments ? status_failed : status_misused;
  }
}
