/*
 * Turns a JSON list of parts into stereo sound. Each source becomes a Part, whose gains, step
 * length and pitch factor are worked out before a sample is rendered; the longest part then sets
 * the section's length. Every part must fit into that length a whole number of times, and its
 * single rendering is added again for each pass. Reverb comes last, over the finished mix.
 */
#include "assets/synth/section.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <stdexcept>

#include "assets/synth/pattern.h"
#include "assets/synth/reverb.h"
#include "assets/synth/voice.h"
#include "platform/math/convert.h"

namespace assets::synth {
namespace {

using nlohmann::json;

constexpr double hall_seconds = 2;

/// What one instrument plays.
struct Part {
  std::string name;
  // Points into the Band's instruments, so the Band must outlive the part.
  const Layers* instrument;
  Pattern pattern;
  double step_seconds;
  double pitch_factor;
  std::array<double, 2> gains;

  double seconds() const { return pattern.steps * step_seconds; }
};

/// The notes are one text or a list of lines, each of which ends a bar.
Pattern read_notes(const json& notes) {
  std::string text;
  for (const json& line : notes) text += line.get<std::string>() + " | ";
  Pattern pattern = read_pattern(text);
  // `play_for` divides by the part's length, which would be zero without steps.
  if (pattern.steps == 0) throw std::runtime_error("there are no notes");
  return pattern;
}

/// Equally loud wherever the part stands.
std::array<double, 2> side_gains(double gain, double pan) {
  // Pan -1 gives angle 0 and the left side alone, 0 gives 45 degrees and about 0.707 of the gain
  // on each side; the two squares add up to the gain squared.
  const double angle = (pan + 1) * std::numbers::pi / 4;
  return {gain * std::cos(angle), gain * std::sin(angle)};
}

Part read_part(const json& source, const Band& band) try {
  allow_keys(source, {"instrument", "notes", "steps", "transpose", "gain", "pan"});
  const std::string name = source.at("instrument");
  if (!band.instruments.contains(name)) throw std::runtime_error("there is no such instrument");
  const int steps_per_beat = source.value("steps", band.steps_per_beat);
  if (steps_per_beat < 1) throw std::runtime_error("a beat needs at least one step");
  return {name,
          &band.instruments.at(name),
          read_notes(source.at("notes")),
          band.beat_seconds / steps_per_beat,
          std::exp2(source.value("transpose", 0.0) / 12),
          side_gains(source.value("gain", 1.0), source.value("pan", 0.0))};
} catch (const std::exception& error) {
  throw std::runtime_error(fmt::format("{}: {}", source.value("instrument", "a part"), error.what()));
}

Signal play_once(const Part& part) {
  std::map<Note, Signal> rendered;
  Signal signal;
  for (const PatternNote& played : part.pattern.notes) {
    const Note note{played.pitch * part.pitch_factor, played.steps * part.step_seconds};
    // Notes of equal pitch and length share one rendering, as only their gain and place differ.
    if (!rendered.contains(note)) rendered[note] = render(*part.instrument, note);
    add(signal, rendered[note], samples_in(played.step * part.step_seconds), played.gain);
  }
  return signal;
}

void play_for(Stereo& sound, const Part& part, double seconds) {
  // With 8 seconds to fill, a 4-second part gets 2 passes; one of 3 seconds rounds to 3 passes, 9
  // seconds in all, and is refused.
  const int passes = math::round_to_even(seconds / part.seconds());
  if (std::abs(passes * part.seconds() - seconds) > 1 / sample_rate) {
    throw std::runtime_error(fmt::format("{}: the longest part is no whole number of times as long", part.name));
  }
  const Signal once = play_once(part);
  for (int pass = 0; pass < passes; ++pass) {
    // Notes that ring past the end of a pass overlap the next one.
    for (const size_t side : {0, 1}) add(sound[side], once, samples_in(pass * part.seconds()), part.gains[side]);
  }
}

}  // namespace

Section render_section(const json& sources, const Band& band) {
  std::vector<Part> parts;
  double seconds = 0;
  for (const json& source : sources) seconds = std::max(seconds, parts.emplace_back(read_part(source, band)).seconds());

  Section section{.length = samples_in(seconds)};
  section.sound.fill(Signal(section.length));
  for (const Part& part : parts) play_for(section.sound, part, seconds);
  if (!parts.empty()) add_reverb(section.sound, band.reverb, hall_seconds);
  return section;
}

}  // namespace assets::synth
