/*
 * Holds a set of instruments as JSON text, lays a tune's own over them and reads the result into
 * layers. Both kinds pass through the same reader, so the same keys and limits hold for each.
 * Nothing is kept between calls: the text is parsed again each time.
 */
#include "assets/synth/instruments.h"

#include <nlohmann/json.hpp>

namespace assets::synth {
namespace {

// The layers in a list sound together, and a key left out takes the default from Layer or
// Envelope. Without a decay, as in the reed, the level holds until the release; with a decay but
// no sustain, as in the piano, it sinks towards 0. Layers with nearly equal ratios beat against
// each other: at 440 Hz, a ratio of 1.004 gives 441.76 Hz, thus 1.76 beats a second. The kick sets
// its own pitch and length, so the note decides neither.
constexpr std::string_view orchestra = R"({
  "piano": [
    {"fm": [1, 1.6, 2.5], "decay": 4, "release": 0.25, "gain": 0.8},
    {"ratio": 2.002, "decay": 1.6, "release": 0.2, "gain": 0.2}],
  "harp": [{"wave": "pluck", "attack": 0.002, "length": 1.6, "decay": 3.5, "release": 0.4, "lowpass": 4500, "gain": 1.2}],
  "guitar": [{"wave": "pluck", "attack": 0.002, "decay": 4, "release": 0.12, "lowpass": 3000, "gain": 1.3}],
  "bell": [
    {"attack": 0.002, "length": 1.8, "decay": 2.6, "release": 0.3, "gain": 0.8},
    {"ratio": 4, "attack": 0.002, "length": 0.7, "decay": 0.8, "gain": 0.16},
    {"ratio": 2.76, "attack": 0.002, "length": 0.4, "decay": 0.4, "gain": 0.07}],
  "marimba": [
    {"attack": 0.002, "length": 0.7, "decay": 0.9, "release": 0.1, "gain": 1.1},
    {"ratio": 4, "attack": 0.001, "length": 0.2, "decay": 0.18, "gain": 0.3}],
  "flute": [
    {"fm": [1, 0.5, 0], "attack": 0.05, "decay": 1.5, "sustain": 0.8, "release": 0.14, "vibrato": [5, 0.09], "gain": 0.55},
    {"wave": "noise", "highpass": 1500, "lowpass": 3500, "attack": 0.02, "decay": 0.3, "sustain": 0.2, "gain": 0.05}],
  "reed": [{"wave": "square", "lowpass": 1800, "attack": 0.03, "release": 0.1, "vibrato": [5.2, 0.06], "gain": 0.3}],
  "horn": [
    {"wave": "saw", "lowpass": 1300, "attack": 0.04, "decay": 1, "sustain": 0.75, "release": 0.15, "gain": 0.5},
    {"wave": "saw", "ratio": 1.003, "lowpass": 2400, "attack": 0.07, "decay": 0.9, "sustain": 0.4, "release": 0.12, "gain": 0.25}],
  "strings": [
    {"wave": "saw", "lowpass": 2000, "attack": 0.16, "release": 0.45, "vibrato": [5.1, 0.06], "gain": 0.28},
    {"wave": "saw", "ratio": 1.004, "lowpass": 1700, "attack": 0.22, "release": 0.5, "vibrato": [4.3, 0.05], "gain": 0.2},
    {"wave": "saw", "ratio": 0.9965, "lowpass": 1500, "attack": 0.2, "release": 0.5, "vibrato": [5.8, 0.05], "gain": 0.2}],
  "pad": [
    {"wave": "triangle", "attack": 0.5, "release": 0.9, "gain": 0.4},
    {"wave": "saw", "ratio": 1.004, "lowpass": 900, "attack": 0.7, "release": 0.9, "gain": 0.2}],
  "bass": [
    {"decay": 2.5, "sustain": 0.4, "release": 0.08, "gain": 0.7},
    {"wave": "saw", "lowpass": 600, "decay": 1.2, "sustain": 0.2, "release": 0.08, "gain": 0.3}],
  "timpani": [
    {"fm": [1.5, 0.8, 0.5], "attack": 0.002, "length": 1.1, "decay": 1.5, "release": 0.2, "gain": 1.1},
    {"wave": "noise", "lowpass": 500, "attack": 0.001, "length": 0.15, "decay": 0.15, "gain": 1.2}],
  "kick": [{"pitch": [150, 60, 48, 45, 45], "attack": 0.001, "length": 0.25, "decay": 0.45, "gain": 1.3}],
  "snare": [
    {"wave": "noise", "highpass": 900, "lowpass": 7000, "attack": 0.001, "length": 0.22, "decay": 0.28, "gain": 0.9},
    {"pitch": [220, 170], "attack": 0.001, "length": 0.1, "decay": 0.16, "gain": 0.6}],
  "hat": [{"wave": "noise", "highpass": 7000, "attack": 0.001, "length": 0.06, "decay": 0.09, "gain": 0.35}],
  "cymbal": [{"wave": "noise", "highpass": 4500, "lowpass": [14000, 7000], "length": 1.6, "decay": 2.2, "release": 0.3, "gain": 0.35}]
})";

}  // namespace

Instruments instruments_with(const nlohmann::json& own) {
  nlohmann::json all = parse_source(orchestra);
  // Replaces whole instruments and does not merge their layers: a tune's \"piano\" with one layer
  // leaves nothing of the two above. New names are added. Anything but a JSON object throws here.
  all.update(own);
  Instruments instruments;
  // Reads every instrument, whether or not a note uses it, so a mistake in an unused one throws
  // too.
  for (const auto& [name, layers] : all.items()) instruments[name] = read_layers(layers);
  return instruments;
}

}  // namespace assets::synth
