/*
 * Plays a text script against the game, one command to a line. play reads and trims the lines,
 * play_line looks the first word up in a table, and the command found there parses the rest,
 * changes the host's input and runs frames so that the game can see the change. A line that cannot
 * be carried out throws a ScriptFailure, to which play adds the line's number and text. The script
 * stops early, without an error, once the game is no longer running.
 */
#include "replay/input_script.h"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <map>
#include <ranges>
#include <sstream>

#include "device/input/pad_input.h"
#include "platform/image/image_file.h"
#include "platform/text/sjis.h"

namespace replay {
namespace {

// Ten minutes of game time, at 60 frames a second.
constexpr int longest_wait = 36'000;  // Frames.

// The first ten are in the order of a pad's buttons.
constexpr std::pair<std::string_view, uint16_t> pad_buttons[] = {{"A", gamepad_button::a},
                                                                 {"B", gamepad_button::b},
                                                                 {"X", gamepad_button::x},
                                                                 {"Y", gamepad_button::y},
                                                                 {"LB", gamepad_button::left_shoulder},
                                                                 {"RB", gamepad_button::right_shoulder},
                                                                 {"Back", gamepad_button::back},
                                                                 {"Start", gamepad_button::start},
                                                                 {"LS", gamepad_button::left_thumb},
                                                                 {"RS", gamepad_button::right_thumb},
                                                                 {"Up", gamepad_button::up},
                                                                 {"Down", gamepad_button::down},
                                                                 {"Left", gamepad_button::left},
                                                                 {"Right", gamepad_button::right}};

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r";
  // For text that is all blanks the search gives npos, and the minimum then removes everything.
  // Below, npos plus 1 wraps to 0, which gives an empty view.
  text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
  return text.substr(0, text.find_last_not_of(blanks) + 1);
}

/// What precedes the first separator, and what follows it.
std::pair<std::string_view, std::string_view> split(std::string_view text, char separator) {
  const size_t at = text.find(separator);
  return {trimmed(text.substr(0, at)), at == text.npos ? "" : trimmed(text.substr(at + 1))};
}

std::vector<platform::Key> parse_keys(std::string_view combination) {
  std::vector<platform::Key> keys;
  // Takes one name per round: "A+B" yields A, then B. The body runs at least once, so an empty
  // combination is still looked up as a name.
  do {
    const auto [name, rest] = split(combination, '+');
    const auto key = platform::key_named(name);
    if (!key) throw ScriptFailure(fmt::format("no key is named \"{}\"", name));
    keys.push_back(*key);
    combination = rest;
  } while (!combination.empty());
  return keys;
}

uint16_t parse_pad_button(std::string_view text) {
  for (int index = 0; const auto& [name, bit] : pad_buttons) {
    // The index advances only while it is below the count, so the later names cannot be chosen by
    // number. "3" matches the fourth button, Y.
    const bool numbered = index < pad_button::gamepad_count && text == std::to_string(index++);
    if (numbered || sjis::equal_ignoring_case(name, text)) return bit;
  }
  throw ScriptFailure(fmt::format("no pad button is named \"{}\"", text));
}

void wait(Game& game, std::string_view frames) { game.run(parse_number(frames)); }

void press_keys(Game& game, std::string_view combination) {
  // All the names are parsed before the first key goes down, so a bad name leaves nothing pressed.
  for (const platform::Key key : parse_keys(combination)) game.host().press_key(key);
  game.run();
}

void release_keys(Game& game, std::string_view combination) {
  const std::vector<platform::Key> keys = parse_keys(combination);
  // Keys come up in the opposite order to their pressing, as when a modifier is held around
  // another key.
  for (const platform::Key key : std::views::reverse(keys)) game.host().input().release_key(key);
  game.run();
}

void tap_keys(Game& game, std::string_view combination) {
  press_keys(game, combination);
  release_keys(game, combination);
}

void move(Game& game, std::string_view position) {
  const auto [x, y] = split(position, ' ');
  game.host().move_pointer({static_cast<int32_t>(parse_number(x)), static_cast<int32_t>(parse_number(y))});
  game.run();
}

// Takes three frames: one for the move, one with the button down and one after its release, so the
// game gets a turn in each state.
template <int Button>
void click(Game& game, std::string_view position) {
  move(game, position);
  game.host().input().press_button(Button);
  game.run();
  game.host().input().release_button(Button);
  game.run();
}

void turn_wheel(Game& game, std::string_view notches) {
  // A negative count turns the wheel the other way.
  game.host().input().turn_wheel(static_cast<int32_t>(parse_number(notches) * platform::wheel_notch));
  game.run();
}

void tap_pad(Game& game, std::string_view button) {
  for (const uint16_t buttons : {parse_pad_button(button), uint16_t{0}}) {
    // This replaces the whole state of the pad, so whatever else was held or tilted is reset. The
    // second round, with 0, releases the button.
    game.host().pads().gamepads[0] = {.buttons = buttons};
    game.run();
  }
}

void wait_until(Game& game, std::string_view text) {
  // The whole log is searched before any frame runs, so text logged before this command counts and
  // ends the wait at once.
  for (int frame = 0; game.running() && game.log().find(text) == std::string::npos; ++frame) {
    if (frame == longest_wait) throw ScriptFailure(fmt::format("the log lacks it after {} frames", longest_wait));
    game.run();
  }
}

void save_picture(Game& game, std::string_view file_name) {
  // picture throws a std::logic_error if the last frame was not drawn. play does not catch that
  // type, so it leaves without a line number.
  const auto png = encode_image(game.picture(), platform::ImageFileFormat::Png, platform::ImageChannels::Rgb);
  std::ofstream file(std::filesystem::path(file_name), std::ios::binary);
  // The flush forces buffered bytes out, so that a failed write shows up here and not unnoticed in
  // the destructor.
  if (!png || !(file << platform::as_text(*png)).flush()) throw ScriptFailure("the picture cannot be written");
}

// Every command has the same signature and receives the rest of its line as one trimmed text,
// empty if there is none.
const std::map<std::string_view, void (*)(Game&, std::string_view)> commands = {
    {"wait", wait},
    {"key", tap_keys},
    {"down", press_keys},
    {"up", release_keys},
    {"move", move},
    {"click", click<mouse_button::left>},
    {"rclick", click<mouse_button::right>},
    {"wheel", turn_wheel},
    {"pad", tap_pad},
    {"until", wait_until},
    {"shot", save_picture},
};

void play_line(Game& game, std::string_view line) {
  if (line.empty() || line.starts_with('#')) return;
  // Only a space ends the name. A tab there would become part of it, and the lookup would fail.
  const auto [name, argument] = split(line, ' ');
  const auto command = commands.find(name);
  if (command == commands.end()) throw ScriptFailure("no such command");
  command->second(game, argument);
}

}  // namespace

void play(Game& game, std::string_view script) {
  std::istringstream lines{std::string(script)};
  int number = 1;
  // Running is tested before the next line is read. The number counts blank lines and remarks too,
  // so it matches the script as an editor shows it.
  for (std::string line; game.running() && std::getline(lines, line); ++number) {
    try {
      play_line(game, trimmed(line));
    } catch (const ScriptFailure& failure) {
      throw ScriptFailure(fmt::format("line {}, \"{}\": {}", number, trimmed(line), failure.what()));
    }
  }
}

int64_t parse_number(std::string_view text) {
  int64_t number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  // The whole text must be used up: "12a" stops at the a and is refused, as are an empty text and
  // a number too large for 64 bits.
  if (error != std::errc() || end != text.end()) throw ScriptFailure(fmt::format("\"{}\" is no number", text));
  return number;
}

}  // namespace replay
