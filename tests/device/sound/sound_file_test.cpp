/*
 * Writes sound files in memory, decodes them and compares the samples, or the tone that is heard,
 * with what was encoded. `Decode` stores the bytes under the fixed name "file", which `LoadSound`,
 * `GetSoundFileSize` and the log checks then refer to. The MP3 tests build tags and frames by hand
 * to see that just the sound is decoded.
 */
#include "device/sound/sound_file.h"

#include <gmock/gmock.h>

#include "device/sound/direct_sound.h"
#include "device/support/listener.h"
#include "formats/media_writer.h"

namespace {

using audio::PcmFormat;
using platform::Bytes;

Bytes Joined(std::initializer_list<Bytes> pieces) {
  Bytes all;
  for (const Bytes& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

class SoundFile : public testing::Test {
 protected:
  std::optional<audio::Pcm> Decode(const Bytes& file, size_t max_size = 0, float gain = 1) {
    ear.folder.write("file", file);
    return DecodeSoundFile("file", max_size, gain);
  }

  Listener ear;
};

TEST_F(SoundFile, CompressedTonesKeepTheirFormatPitchAndLevel) {
  for (const auto encode : {formats::ogg_vorbis_file, formats::mp3_file}) {
    for (const PcmFormat format : {PcmFormat::of(2, 44100), PcmFormat::of(1, 22050), PcmFormat::of(1, 8000)}) {
      const auto pcm = Decode(encode(Tone(440, 0.5, 10000, format)));
      ASSERT_TRUE(pcm);
      EXPECT_EQ(pcm->format, format);
      // The range is about 0.5 to 0.68 seconds: the codecs may add some padding to the half
      // second, but may not lose any of it.
      EXPECT_NEAR(format.seconds(pcm->data.size()), 0.59, 0.091);
      const Ref<DSSound> sound = LoadSound("file");
      sound->Play();
      // The first 0.2 seconds are skipped, so that the level is measured away from the start of
      // the tone and still before its end.
      ear.run(0.2);
      EXPECT_NEAR(ToneAmplitude(ear.run(0.2), 440), 10000, 600) << format.rate;
    }
  }
}

TEST_F(SoundFile, TagsAroundAnMp3AreNotHeard) {
  const Bytes mp3 = formats::mp3_file(Tone(440, 0.2));
  // The size has seven bits per byte: 7 * 128 + 0x5E is 990, and with the header of 10 bytes the
  // tag takes 1000. It is filled with real MP3 frames, and the closing tag has a frame header in
  // it, so a decoder that searches for frames inside tags would be caught.
  Bytes opening = Joined({{'I', 'D', '3', 3, 0, 0, 0, 0, 7, 0x5E}, mp3}),
        closing = {'T', 'A', 'G', 0xFF, 0xFB, 0x10, 0};
  opening.resize(1000);
  closing.resize(128);
  EXPECT_EQ(Decode(Joined({opening, mp3, closing}))->data, Decode(mp3)->data);
}

/// The length of an MPEG-1 Layer III frame from its header.
size_t FrameSize(const Bytes& frame) {
  constexpr int kilobits[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  constexpr int rates[4] = {44100, 48000, 32000, 0};
  // For a third byte of 0x90 the rate is 128 kilobits at 44100 Hz, and 144000 * 128 / 44100 gives
  // 417 bytes. The padding bit adds one.
  return 144'000 * kilobits[frame[2] >> 4] / rates[frame[2] >> 2 & 3] + (frame[2] >> 1 & 1);
}

/// A frame of no sound that holds only the word "Info", as encoders write in front of the sound.
Bytes TagFrameLike(const Bytes& frame) {
  Bytes tag(FrameSize(frame));
  std::copy_n(frame.begin(), 4, tag.begin());
  // The word stands behind the 4 bytes of the header and the 32 bytes of side information that
  // MPEG-1 Layer III has for two channels.
  std::ranges::copy(std::string_view("Info"), tag.begin() + 36);
  return tag;
}

TEST_F(SoundFile, AnMp3KeepsItsFirstFrameOfSoundAndNoneOfItsTag) {
  Bytes mp3 = formats::mp3_file(Tone(440, 0.2));
  ASSERT_EQ(mp3[1] & 0xFE, 0xFA) << "MPEG-1 Layer III";
  const bool tagged = std::string_view(reinterpret_cast<const char*>(&mp3[36]), 4) == "Info" ||
                      std::string_view(reinterpret_cast<const char*>(&mp3[36]), 4) == "Xing";
  // A tag frame from the encoder has to go first, or the comparison below would not begin with a
  // frame of sound.
  if (tagged) mp3.erase(mp3.begin(), mp3.begin() + static_cast<ptrdiff_t>(FrameSize(mp3)));
  // Behind a tag frame the first frame of sound is the second of the file: each is heard either way.
  EXPECT_EQ(Decode(Joined({TagFrameLike(mp3), mp3}))->data, Decode(mp3)->data);
}

TEST_F(SoundFile, AWaveFileIsCutOrPaddedWithSilence) {
  Bytes file = WaveFile({PcmFormat::of(1, 8000, 8), {1, 2, 3, 4}});
  EXPECT_EQ(Decode(file, 2)->data, (Bytes{1, 2}));
  // The two bytes behind the data chunk are not sound. The missing samples become 128, which is
  // silence in unsigned 8-bit sound.
  EXPECT_EQ(Decode(Joined({file, {9, 9}}), 6)->data, (Bytes{1, 2, 3, 4, 128, 128}));
  file.pop_back();
  EXPECT_EQ(Decode(file)->data, (Bytes{1, 2, 3, 128}));
  // The size comes from the header, which still promises four bytes although one is gone.
  EXPECT_EQ(GetSoundFileSize("file"), 4u);
}

TEST_F(SoundFile, GainStopsAtTheEndsOfTheRange) {
  const auto pcm = [](std::vector<int> v) {
    return MakePcm(PcmFormat::of(1, 8000), v.size(), [&](size_t i) { return v[i]; });
  };
  // -3 * 2.5 is -7.5 and is cut towards zero. 8-bit samples are scaled around 128: 138 becomes 128
  // + 10 * 2, and 200 would become 272, so it stops at 255.
  EXPECT_EQ(Decode(WaveFile(pcm({100, -3, 20000, -20000})), 0, 2.5f)->data, pcm({250, -7, 32767, -32768}).data);
  EXPECT_EQ(Decode(WaveFile({PcmFormat::of(1, 8000, 8), {128, 138, 200, 20}}), 0, 2)->data, (Bytes{128, 148, 255, 0}));
}

TEST_F(SoundFile, DamagedFilesGiveNothing) {
  Bytes endless = WaveFile(Level(1, 0.01));
  // In a header of 44 bytes these four hold the length of the data, here far more than the file
  // has.
  std::fill_n(&endless[40], 4, 0xFF);
  const Bytes files[] = {{},
                         {'I', 'D', '3'},
                         {'I', 'D', '3', 3, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F},
                         {0xFF, 0xFB},
                         {0xFF, 0xFB, 0x90, 0},
                         Joined({{0xFF, 0xFB, 0xF0, 0}, Bytes(2000)}),
                         Bytes(43, 1),
                         endless,
                         Joined({{'O', 'g', 'g', 'S'}, Bytes(100)})};
  for (const Bytes& file : files) EXPECT_FALSE(Decode(file)) << &file - files;
  EXPECT_THAT(ear.folder.log(),
              testing::HasSubstr("dslib:ACM Error(file): The requested operation cannot be performed."));
  EXPECT_THAT(ear.folder.log(),
              testing::HasSubstr("dslib:Ogg/Vorbis Error(file): Bitstream does not contain any Vorbis data."));
}

}  // namespace
