#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

/// The synthesiser behind the sample's sounds and music. docs/sample.md describes its sources.
/// Times are in seconds and pitches in hertz. What is wrong with a source is thrown.
namespace assets::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck };

/// Frequencies spread evenly over a layer's length, with a glide from each to the next. Empty for none.
using Sweep = std::vector<double>;

struct Envelope {
  double attack = 0.005;
  double decay = 0;    ///< Until a thousandth of the way to `sustain` is left. 0 for no decay.
  double sustain = 0;  ///< The level that the decay tends to.
  double release = 0.03;
};

struct Vibrato {
  double rate = 0;
  double semitones = 0;
};

/// A second sine that bends the wave's phase, which gives bells and keys their overtones.
struct Modulation {
  double ratio = 0;
  double depth = 0;  ///< In radians.
  double decay = 0;
};

/// One oscillator with its filters and envelope. A sound effect and an instrument are both lists of them.
struct Layer {
  Wave wave = Wave::Sine;
  Sweep pitch;                   ///< The note's, when empty.
  double ratio = 1;              ///< Multiplies the pitch.
  std::optional<double> length;  ///< Up to the release. The note's, when unset.
  double start = 0;
  double gain = 1;
  Envelope envelope;
  Vibrato vibrato;
  Modulation modulation;
  Sweep lowpass;
  Sweep highpass;
  double resonance = 0.7;
  int count = 1;  ///< It sounds so many times, one each `every` seconds.
  double every = 0;
};

using Layers = std::vector<Layer>;

/// Parses JSON that may hold comments.
nlohmann::json parse_source(std::string_view source);

/// Throws for any other key, which is likely a slip of the pen.
void allow_keys(const nlohmann::json& object, std::initializer_list<std::string_view> keys);

Layers read_layers(const nlohmann::json& list);

/// The pitch of a name such as "A4", "F#3" or "Bb5".
double note_pitch(std::string_view name);

}  // namespace assets::synth
