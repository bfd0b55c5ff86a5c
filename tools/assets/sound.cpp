/*
 * Renders JSON descriptions of sounds to WAVE files, a sound effect in one channel and a tune as a
 * stereo intro and loop. Either way the peak is measured after the last change to the samples, and
 * the gain follows from it. A tune's two files share one gain, so that the level does not jump
 * where they meet. The latest tune stays in a static variable between calls.
 */
#include "assets/sound.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "assets/synth/reverb.h"
#include "assets/synth/section.h"
#include "assets/synth/voice.h"

namespace assets {
namespace {

using namespace synth;
using nlohmann::json;

constexpr double usual_peak = 0.7;
constexpr double room_seconds = 1;
constexpr float inaudible = 0.0005f;  // Of the peak.
constexpr double closing_silence_seconds = 0.1;

// A peak of 1.4 with the usual target of 0.7 gives a gain of 0.5. The negated comparison also
// refuses a peak that is not a number.
double gain_for_peak(const json& source, float peak) {
  if (!(peak > 0)) throw std::runtime_error("nothing is heard");
  return source.value("peak", usual_peak) / peak;
}

struct Tune {
  Stereo intro;
  Stereo loop;
};

/// The intro's file takes in as much of the loop as anything rings on into, and the loop's file begins there.
Tune join(const Section& intro, const Section& loop) {
  // The sizes are unsigned, so each sound must be at least as long as its section. An intro that
  // rings on for 30 samples and a loop that rings on for 10 give an overlap of 30.
  const size_t overlap = std::max(intro.sound[0].size() - intro.length, loop.sound[0].size() - loop.length);
  Tune tune{intro.sound};
  for (const size_t side : {0, 1}) {
    // A ring longer than the loop needs several rounds of it: an overlap of 120 over a loop of 50
    // puts copies at 0, 50 and 100.
    for (size_t start = 0; start < overlap; start += loop.length) {
      add(tune.intro[side], loop.sound[side], intro.length + start);
    }
    tune.intro[side].resize(intro.length + overlap);
    tune.loop[side] = wrapped(loop.sound[side], loop.length);
    // Starts the loop where the intro's file stopped. With an overlap of 120 and a loop of 50,
    // that is sample 20.
    std::ranges::rotate(tune.loop[side], tune.loop[side].begin() + static_cast<ptrdiff_t>(overlap % loop.length));
  }
  return tune;
}

// A loop of length 0 must be sorted out before join, which steps by that length and divides by it.
// Such a tune gets a short silence to repeat, and a tune without an intro gets the loop in both
// files.
Tune arrange(const Section& intro, const Section& loop) {
  const Signal silence(samples_in(closing_silence_seconds));
  if (loop.length == 0) return {intro.sound, {silence, silence}};
  if (intro.length > 0) return join(intro, loop);
  const Stereo endless{wrapped(loop.sound[0], loop.length), wrapped(loop.sound[1], loop.length)};
  return {endless, endless};
}

Band read_band(const json& source) {
  // A tempo of 120 becomes 0.5 seconds per beat; the check keeps 0 out of that division.
  const double tempo = source.at("tempo");
  if (tempo <= 0) throw std::runtime_error("the tempo must be above 0");
  return {instruments_with(source.value("instruments", json::object())), 60 / tempo, source.value("steps", 2),
          source.value("reverb", 0.2)};
}

struct TuneFiles {
  std::string source;
  platform::Bytes intro;
  platform::Bytes loop;
};

TuneFiles render_tune(std::string_view text) {
  const json source = parse_source(text);
  allow_keys(source, {"tempo", "steps", "reverb", "peak", "instruments", "intro", "loop"});
  const Band band = read_band(source);
  const auto [intro, loop] = arrange(render_section(source.value("intro", json::array()), band),
                                     render_section(source.value("loop", json::array()), band));
  const float peak = std::max({peak_of(intro[0]), peak_of(intro[1]), peak_of(loop[0]), peak_of(loop[1])});
  const double gain = gain_for_peak(source, peak);
  return {std::string(text), to_wave_file(intro, gain), to_wave_file(loop, gain)};
}

/// A tune's two files are asked for one after the other, and rendered together.
const TuneFiles& files_of(std::string_view source) {
  // The text is the key, so a changed source is rendered anew. If rendering throws, the earlier
  // tune stays. The returned reference shows the new tune once another source is rendered.
  static std::optional<TuneFiles> latest;
  if (!latest || latest->source != source) latest = render_tune(source);
  return *latest;
}

}  // namespace

platform::Bytes convert_sound(std::string_view text) {
  const json source = parse_source(text);
  allow_keys(source, {"layers", "reverb", "peak", "loop"});
  Signal sound[] = {render(read_layers(source.at("layers")))};
  add_reverb(sound, source.value("reverb", 0.0), room_seconds);
  // The limit is relative to the peak, so a quiet source keeps as much of its tail as a loud one.
  trim_end(sound[0], peak_of(sound[0]) * inaudible);
  if (source.contains("loop")) sound[0] = wrapped(sound[0], samples_in(source["loop"]));
  return to_wave_file(sound, gain_for_peak(source, peak_of(sound[0])));
}

platform::Bytes convert_tune_intro(std::string_view source) { return files_of(source).intro; }

platform::Bytes convert_tune_loop(std::string_view source) { return files_of(source).loop; }

}  // namespace assets
