/*
 * Mixes short sounds and compares the frames with exact or ideal values. `Playing` puts a sound
 * into a new buffer and starts it, and `Mix` pulls the next frames of the output, which runs at
 * 44100 Hz. A buffer sounds for as long as the test holds it, so the loops over cases hear one
 * sound at a time.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include "platform/support/sounds.h"

namespace {

using audio::Frame;
using audio::PcmFormat;

class Mixer : public testing::Test {
 protected:
  std::unique_ptr<audio::Buffer> Playing(const audio::Pcm& sound, bool looping = false) {
    auto buffer = mixer.create_buffer(sound.format, sound.data.size());
    buffer->write(0, sound.data);
    buffer->play(looping);
    return buffer;
  }

  // Successive calls go on where the last one ended.
  std::vector<Frame> Mix(size_t count) {
    std::vector<Frame> frames(count);
    mixer.mix(frames);
    return frames;
  }

  audio::Mixer mixer;
};

// A value of -2000 is -20 dB, a tenth of the amplitude: 10000 becomes 1000. A positive pan lowers
// the left side and a negative one the right, on top of the volume, so -2000 for both leaves 100
// on the right. -10000 is silence.
TEST_F(Mixer, AppliesVolumeAndPanInHundredthsOfADecibel) {
  const struct {
    int volume, pan;
    Frame heard;
  } cases[] = {{0, 0, {10000, 10000}},      {-2000, 0, {1000, 1000}}, {0, 2000, {1000, 10000}},
               {-2000, -2000, {1000, 100}}, {0, -10000, {10000, 0}},  {-10000, 0, {0, 0}}};
  for (const auto& c : cases) {
    const auto buffer = Playing(Level(10000, 0.01));
    buffer->set_volume(c.volume);
    buffer->set_pan(c.pan);
    EXPECT_EQ(Mix(1)[0], c.heard) << c.volume << ' ' << c.pan;
  }
}

// Eight-bit samples are unsigned around 128 and scale by 256: 64 gives (64 - 128) * 256 = -16384.
// Sixteen-bit ones are signed, low byte first: E8 03 is 1000. Mono goes to both sides.
TEST_F(Mixer, PlaysEveryChannelOfEachFormatAsItIsStored) {
  // Six frames: the first four are read together, the others one by one.
  const platform::Bytes eight = {0, 255, 64, 192, 128, 129, 1, 254, 100, 150, 200, 50};
  const platform::Bytes sixteen = {0xE8, 0x03, 0x18, 0xFC, 0x02, 0x00, 0xFD, 0xFF, 0xFF, 0x7F, 0x00, 0x80,
                                   0x00, 0x00, 0x05, 0x00, 0xF9, 0xFF, 0x07, 0x00, 0x39, 0x30, 0xC7, 0xCF};
  const struct {
    PcmFormat format;
    const platform::Bytes& data;
    std::vector<Frame> heard;
  } cases[] = {
      {PcmFormat::of(2, 44100, 8),
       eight,
       {{-32768, 32512}, {-16384, 16384}, {0, 256}, {-32512, 32256}, {-7168, 5632}, {18432, -19968}}},
      {PcmFormat::of(1, 44100, 8),
       eight,
       {{-32768, -32768}, {32512, 32512}, {-16384, -16384}, {16384, 16384}, {0, 0}, {256, 256}}},
      {PcmFormat::of(2, 44100), sixteen, {{1000, -1000}, {2, -3}, {32767, -32768}, {0, 5}, {-7, 7}, {12345, -12345}}},
      {PcmFormat::of(1, 44100),
       sixteen,
       {{1000, 1000}, {-1000, -1000}, {2, 2}, {-3, -3}, {32767, 32767}, {-32768, -32768}}},
  };
  for (const auto& c : cases) {
    const auto buffer = Playing({c.format, c.data});
    EXPECT_EQ(Mix(6), c.heard) << c.format.channels << " channels of " << c.format.bits << " bits";
  }
}

// One sound gives 127 * 256 = 32512 on the left. Two would give 65024, which must stop at 32767
// and not turn negative.
TEST_F(Mixer, ClipsInsteadOfWrapping) {
  const audio::Pcm loud{PcmFormat::of(2, 44100, 8), {255, 0}};
  const auto first = Playing(loud, true);
  EXPECT_EQ(Mix(1)[0], (Frame{127 * 256, -32768}));
  const auto second = Playing(loud, true);
  EXPECT_EQ(Mix(1)[0], (Frame{32767, -32768}));
}

// One second holds 2000 whole cycles, so the loop joins without a jump, and 48000 frames run past
// the seam at 44100. The first 200 frames are left out of the comparison.
TEST_F(Mixer, ResamplesALoopToThePureTone) {
  for (const uint32_t rate : {8000, 11025, 22050, 32000, 44100, 48000, 96000, 22257}) {
    const auto buffer = Playing(Tone(2000, 1, 10000, PcmFormat::of(1, rate)), true);
    const audio::Pcm ideal = Tone(2000, 1.1);
    const std::vector<Frame> heard = Mix(48000);
    int worst = 0;
    for (size_t i = 200; i < heard.size(); ++i) {
      worst = std::max(worst,
                       std::abs(heard[i].right - static_cast<int16_t>(ideal.data[4 * i] | ideal.data[4 * i + 1] << 8)));
    }
    EXPECT_LE(worst, 10) << rate;  // 60 dB below the tone, also across the seam.
  }
}

// Without a filter, 30000 Hz would fold down to 44100 - 30000 = 14100 Hz, so that is where the
// test listens.
TEST_F(Mixer, DropsTonesTooHighForTheOutput) {
  const auto buffer = Playing(Tone(30000, 0.2, 30000, PcmFormat::of(2, 96000)));
  EXPECT_LT(ToneAmplitude(Mix(4410), 44100 - 30000), 15);
}

// A thousand samples at 22050 Hz last 2000 output frames. Frame 1990 must still sound, and the
// next 512 run past the end.
TEST_F(Mixer, PlaysToTheLastSampleThenStopsAndRewinds) {
  const auto buffer = Playing(MakePcm(PcmFormat::of(1, 22050), 1000, [](size_t) { return 5000; }));
  EXPECT_NEAR(Mix(1990).back().left, 5000, 150);
  EXPECT_EQ(buffer->playback(), audio::Playback::Once);
  EXPECT_EQ(Mix(512).back(), Frame{});
  EXPECT_EQ(buffer->playback(), audio::Playback::Stopped);
  EXPECT_EQ(buffer->play_cursor(), 0u);
}

TEST_F(Mixer, RefusesWhatItCannotPlay) {
  for (const PcmFormat& format : {PcmFormat::of(0, 44100), PcmFormat::of(6, 44100), PcmFormat::of(2, 0),
                                  PcmFormat::of(2, 44100, 24), PcmFormat{2, 44100, 1, 16}}) {
    EXPECT_FALSE(mixer.create_buffer(format, 1200));
  }
  // Three bytes do not make a whole frame.
  EXPECT_FALSE(mixer.create_buffer(audio::output_format, 3));
}

}  // namespace
