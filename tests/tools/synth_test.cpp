/*
 * Converts JSON descriptions of sounds and tunes to wave files and checks the samples, not the
 * bytes of the files. frames_of is the way from a file to its samples for the tests that listen.
 * Pitch is judged by the strength of single tones, the join of intro and loop by comparing two
 * renderings sample by sample, and mistakes in a source by the text of the exception.
 */
#include <gmock/gmock.h>

#include "assets/sound.h"
#include "platform/audio/wave_file.h"
#include "platform/data/byte_reader.h"
#include "platform/support/sounds.h"

namespace assets {
namespace {

using Frames = std::vector<audio::Frame>;

// Expects a readable header, which is dereferenced unchecked. With one channel the first and last
// sample are the same, so a mono file gives equal left and right.
Frames frames_of(const platform::Bytes& file) {
  const audio::WaveHeader header = *audio::read_wave_header(file);
  platform::ByteReader reader(platform::ByteView(file).subspan(audio::wave_header_size));
  EXPECT_EQ(header.data_size, reader.remaining());
  Frames frames;
  while (!reader.at_end()) {
    const auto samples = reader.read_array<int16_t>(header.format.channels);
    frames.push_back({samples.front(), samples.back()});
  }
  return frames;
}

TEST(Synth, EveryPitchedWaveIsInTune) {
  for (const std::string wave : {"sine", "triangle", "square", "saw", "pluck"}) {
    const Frames sound =
        frames_of(convert_sound(R"({"layers": [{"pitch": "A5", "length": 1, "wave": ")" + wave + "\"}]}"));
    const auto half_second = std::span(sound).first(22050);
    EXPECT_GT(ToneAmplitude(half_second, 880), 5000) << wave;
    // The peak should lie at 880, so tones 2 Hz below and above it must be about equally strong; a
    // wave that is slightly flat or sharp would tilt the ratio.
    EXPECT_NEAR(ToneAmplitude(half_second, 878) / ToneAmplitude(half_second, 882), 1, 0.2) << wave;
  }
}

TEST(Synth, ATunesTwoFilesJoinIntoTheMusicPlayedStraightThrough) {
  // At tempo 120 with one step to the beat, a step lasts half a second.
  const auto tune = [](const std::string& sections) { return R"({"tempo": 120, "steps": 1, )" + sections + "}"; };
  const auto bell = [](const std::string& notes) { return R"([{"instrument": "bell", "notes": ")" + notes + "\"}]"; };
  const std::string looped = tune("\"intro\": " + bell("C5! E5") + ", \"loop\": " + bell("G4 - D5?"));
  std::string straight = "C5! E5";
  // Six passes make this rendering outlast the joined one, which has only two loops after its
  // intro; at() below would throw if it were shorter.
  for (int pass = 0; pass < 6; ++pass) straight += " G4 - D5?";

  Frames joined = frames_of(convert_tune_intro(looped));
  const Frames loop = frames_of(convert_tune_loop(looped));
  // Three steps of half a second at 44100 frames a second.
  EXPECT_EQ(loop.size(), 44100u * 3 / 2);
  for (int pass = 0; pass < 2; ++pass) joined.insert(joined.end(), loop.begin(), loop.end());

  const Frames expected = frames_of(convert_tune_intro(tune("\"intro\": " + bell(straight))));
  int worst = 0;
  for (size_t i = 0; i < joined.size(); ++i) worst = std::max(worst, std::abs(joined[i].left - expected.at(i).left));
  // A difference of 10 in 16-bit samples leaves room for rounding but not for a click or a tail
  // cut off at the join.
  EXPECT_LE(worst, 10);
}

TEST(Synth, NamesTheSlipsOfAComposer) {
  // Each part is placed between one pair of braces, so the last case closes the first part and
  // opens a second, whose two steps fall short of the first one's three.
  const std::pair<std::string, const char*> cases[] = {
      {R"("instrument": "tuba", "notes": "C4")", "tuba: there is no such instrument"},
      {R"("instrument": "harp", "notes": "H4")", "\"H4\" is not a note"},
      {R"("instrument": "harp", "notes": ["C4 .", "C4"])", "bar 2 has 1 steps and not 2"},
      {R"("instrument": "harp", "notes": "C4", "volume": 1)", "\"volume\" means nothing here"},
      {R"("instrument": "harp", "notes": "C4 . ."}, {"instrument": "hat", "notes": "x .")", "hat: the longest part"}};
  for (const auto& [part, complaint] : cases) {
    const std::string source = R"({"tempo": 100, "loop": [{)" + part + "}]}";
    EXPECT_THAT([&] { convert_tune_loop(source); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr(complaint)));
  }
}

}  // namespace
}  // namespace assets
