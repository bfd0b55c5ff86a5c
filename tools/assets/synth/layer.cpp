/*
 * Turns JSON into the layers that the synthesiser plays, checking keys and values on the way. Each
 * list element becomes one Layer, whose own defaults fill in for absent keys. Sound effects, tunes
 * and instruments share the parser, the key check and the note names, so their sources follow the
 * same rules.
 */
#include "assets/synth/layer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace assets::synth {
namespace {

using nlohmann::json;

Wave read_wave(const std::string& name) {
  // The order must match that of the Wave enum, since the position found is cast to it: \"saw\" is
  // at 3, which is Wave::Saw.
  constexpr std::string_view names[] = {"sine", "triangle", "square", "saw", "noise", "pluck"};
  const auto found = std::ranges::find(names, name);
  if (found == std::end(names)) throw std::runtime_error(fmt::format("there is no wave \"{}\"", name));
  return static_cast<Wave>(found - names);
}

double read_frequency(const json& value) {
  // Takes a note name or a number, so \"A4\" and 440 mean the same.
  const double frequency = value.is_string() ? note_pitch(value.get<std::string>()) : value.get<double>();
  if (frequency <= 0) throw std::runtime_error("a frequency must be above 0");
  return frequency;
}

/// Iterating over a single value yields that value.
Sweep read_sweep(const json& layer, const char* key) {
  // An absent key leaves the sweep empty, 900 gives one entry and [14000, 7000] gives two.
  Sweep sweep;
  for (const json& value : layer.value(key, json::array())) sweep.push_back(read_frequency(value));
  return sweep;
}

double read_seconds(const json& layer, const char* key, double otherwise = 0) {
  const double seconds = layer.value(key, otherwise);
  if (seconds < 0) throw std::runtime_error(fmt::format("\"{}\" must not be negative", key));
  return seconds;
}

Envelope read_envelope(const json& layer) {
  // A default envelope supplies the usual times, so they are stated only in the header.
  const Envelope usual;
  return {read_seconds(layer, "attack", usual.attack), read_seconds(layer, "decay"), layer.value("sustain", 0.0),
          read_seconds(layer, "release", usual.release)};
}

Layer read_layer(const json& source) {
  // Checked first, because a misspelt key would otherwise go unnoticed and leave its default in
  // force.
  allow_keys(source, {"wave", "pitch", "ratio", "length", "start", "gain", "attack", "decay", "sustain", "release",
                      "vibrato", "fm", "lowpass", "highpass", "resonance", "count", "every"});
  Layer layer;
  layer.wave = read_wave(source.value("wave", "sine"));
  layer.pitch = read_sweep(source, "pitch");
  layer.ratio = read_frequency(source.value("ratio", layer.ratio));
  // Stays unset when absent, as that means the note's length, which a length of 0 does not.
  if (source.contains("length")) layer.length = read_seconds(source, "length");
  layer.start = read_seconds(source, "start");
  layer.gain = source.value("gain", layer.gain);
  layer.envelope = read_envelope(source);
  // A list that is too short throws from at().
  if (const auto v = source.find("vibrato"); v != source.end()) layer.vibrato = {v->at(0), v->at(1)};
  if (const auto m = source.find("fm"); m != source.end()) layer.modulation = {m->at(0), m->at(1), m->at(2)};
  layer.lowpass = read_sweep(source, "lowpass");
  layer.highpass = read_sweep(source, "highpass");
  layer.resonance = read_frequency(source.value("resonance", layer.resonance));
  layer.count = source.value("count", layer.count);
  layer.every = read_seconds(source, "every");
  return layer;
}

}  // namespace

json parse_source(std::string_view source) {
  return json::parse(source, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

void allow_keys(const json& object, std::initializer_list<std::string_view> keys) {
  for (const auto& [key, value] : object.items()) {
    if (std::ranges::count(keys, key) == 0) throw std::runtime_error(fmt::format("\"{}\" means nothing here", key));
  }
}

Layers read_layers(const json& list) {
  Layers layers;
  for (const json& layer : list) layers.push_back(read_layer(layer));
  return layers;
}

double note_pitch(std::string_view name) {
  // A letter's position is its distance from C in semitones, and the dashes stand for the altered
  // notes between. Each letter from A to G is present, so the search below cannot fail.
  constexpr std::string_view octave_from_c = "C-D-EF-G-A-B";
  constexpr int semitones_to_a4 = 4 * 12 + 9;
  constexpr double pitch_of_a4 = 440;
  const bool is_altered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
  // The length is tested first, so an empty name is never indexed. The octave is a single digit.
  if ((name.size() != 2 && !is_altered) || name[0] < 'A' || name[0] > 'G' || name.back() < '0' || name.back() > '9') {
    throw std::runtime_error(fmt::format("\"{}\" is not a note", name));
  }
  const int alteration = !is_altered ? 0 : name[1] == '#' ? 1 : -1;
  // For \"F#3\" this is 3 * 12 + 5 + 1 = 42, which is 15 below A4's 57 and gives about 185 Hz.
  const int semitones = (name.back() - '0') * 12 + static_cast<int>(octave_from_c.find(name[0])) + alteration;
  return pitch_of_a4 * std::exp2((semitones - semitones_to_a4) / 12.0);
}

}  // namespace assets::synth
