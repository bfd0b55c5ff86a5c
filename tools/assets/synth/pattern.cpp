/*
 * Reads a pattern word by word, keeping a count of steps that gives each note its place. Bar lines
 * only check lengths and take no step, so a note can be held across them. The reader gathers its
 * state in members and serves for one text.
 */
#include "assets/synth/pattern.h"

#include <fmt/format.h>

#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

#include "assets/synth/layer.h"

namespace assets::synth {
namespace {

constexpr double accent_gain = 1.4;
constexpr double soft_gain = 0.55;

class PatternReader {
 public:
  Pattern read(std::string_view text) {
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) word == "|" ? end_bar() : read_step(word);
    end_bar();
    return pattern_;
  }

 private:
  void read_step(const std::string& word) {
    if (word == "-") {
      // Lengthens the whole chord struck last. After a rest the span is empty, so a hold then only
      // takes up a step.
      for (PatternNote& note : std::span(pattern_.notes).subspan(first_sounding_)) ++note.steps;
    } else {
      first_sounding_ = pattern_.notes.size();
      if (word != ".") strike(word);
    }
    ++pattern_.steps;
  }

  void strike(std::string chord) {
    // The mark ends the word and counts for the whole chord: \"E4+G4!\" gives both notes a gain of
    // 1.4.
    const double gain = chord.back() == '!' ? accent_gain : chord.back() == '?' ? soft_gain : 1;
    if (gain != 1) chord.pop_back();
    std::istringstream names(chord);
    for (std::string name; std::getline(names, name, '+');) {
      pattern_.notes.push_back({.step = pattern_.steps, .pitch = note_pitch(name == "x" ? "C3" : name), .gain = gain});
    }
  }

  void end_bar() {
    // Counts the steps since the last bar line. None means an empty bar, which is skipped, so a
    // closing \"|\" does no harm. The first bar with steps sets the length for the rest.
    const int steps = pattern_.steps - bars_ * steps_per_bar_;
    if (steps == 0) return;
    if (++bars_ == 1) steps_per_bar_ = steps;
    if (steps != steps_per_bar_) {
      throw std::runtime_error(fmt::format("bar {} has {} steps and not {}", bars_, steps, steps_per_bar_));
    }
  }

  Pattern pattern_;
  size_t first_sounding_ = 0;
  int bars_ = 0;
  int steps_per_bar_ = 0;
};

}  // namespace

Pattern read_pattern(std::string_view text) { return PatternReader().read(text); }

}  // namespace assets::synth
