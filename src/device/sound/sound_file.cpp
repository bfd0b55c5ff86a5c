/*
 * Turns sound files into raw samples, and reads the announced size of a WAVE file without loading
 * it whole. DecodeSoundFile picks a decoder by content and then applies the gain to what it
 * returns. The decoders answer a failure with empty samples, which DecodeSoundFile turns into no
 * result at all.
 */
#include "device/sound/sound_file.h"

#include <algorithm>
#include <cstring>

#include "base/files/file_access.h"
#include "base/log/log.h"
#include "platform/audio/wave_file.h"
#include "platform/codec/decode_error.h"
#include "platform/codec/mpeg_audio.h"
#include "platform/codec/vorbis.h"
#include "platform/math/convert.h"

namespace {

constexpr std::string_view log_prefix = "dslib";

bool IsCompressed(platform::ByteView contents) { return audio::is_mpeg_audio(contents) || audio::is_ogg(contents); }

audio::Pcm DecodeCompressed(std::string_view file_name, platform::ByteView contents, size_t max_size) {
  const bool is_ogg = audio::is_ogg(contents);
  // Here 0 means that the caller set no limit, so the general maximum applies.
  if (max_size == 0) max_size = audio::max_sound_size;
  try {
    return is_ogg ? audio::decode_vorbis(contents, max_size) : audio::decode_mpeg_audio(contents, max_size);
  } catch (const audio::DecodeError& error) {
    LogPrintf(is_ogg ? "%s:Ogg/Vorbis Error(%s): %s" : "%s:ACM Error(%s): %s", log_prefix, file_name, error.what());
    return {};
  }
}

audio::Pcm DecodeWave(platform::ByteView contents, size_t max_size) {
  const auto header = audio::read_wave_header(contents);
  if (!header) return {};
  const size_t size = max_size != 0 ? max_size : header->data_size;
  // Tested before the allocation, so that a damaged header cannot ask for a huge buffer.
  if (size > audio::max_sound_size) return {};

  audio::Pcm pcm{header->format, platform::Bytes(size, header->format.silence())};
  const platform::ByteView samples = contents.subspan(audio::wave_header_size);
  // If 1000 bytes are announced, 800 are present and max_size is 1200, then 800 are copied and the
  // other 400 stay silence.
  std::copy_n(samples.begin(), std::min({samples.size(), size_t{header->data_size}, size}), pcm.data.begin());
  return pcm;
}

// Unsigned 8-bit samples rest at 128, so the gain applies to the distance from there. For 200 at a
// gain of 2, 72 becomes 144, is held to 127, and gives 255.
void Amplify8(std::span<uint8_t> samples, float gain) {
  constexpr int rest = 128;
  for (uint8_t& sample : samples) {
    sample = static_cast<uint8_t>(rest + math::saturate<int8_t>(static_cast<float>(sample - rest) * gain));
  }
}

void Amplify16(std::span<uint8_t> bytes, float gain) {
  for (int16_t sample; bytes.size() >= sizeof sample; bytes = bytes.subspan(sizeof sample)) {
    // Copied through memcpy because the bytes need not be aligned for int16_t. An odd byte at the
    // end stays as it is.
    std::memcpy(&sample, bytes.data(), sizeof sample);
    sample = math::saturate<int16_t>(static_cast<float>(sample) * gain);
    std::memcpy(bytes.data(), &sample, sizeof sample);
  }
}

}  // namespace

std::optional<audio::Pcm> DecodeSoundFile(std::string_view file_name, size_t max_size, float gain) {
  const auto file = LoadFile(file_name, max_size != 0 ? max_size + audio::wave_header_size : 0);
  if (!file) return std::nullopt;
  const platform::ByteView contents = audio::skip_id3_tag(*file);
  audio::Pcm pcm =
      IsCompressed(contents) ? DecodeCompressed(file_name, contents, max_size) : DecodeWave(contents, max_size);
  if (pcm.data.empty()) return std::nullopt;

  // Samples of any other width keep their level.
  if (gain != 1 && pcm.format.bits == 8) Amplify8(pcm.data, gain);
  if (gain != 1 && pcm.format.bits == 16) Amplify16(pcm.data, gain);
  return pcm;
}

size_t GetSoundFileSize(std::string_view file_name) {
  const auto start = LoadFile(file_name, audio::wave_header_size);
  if (!start) return 0;
  // So few bytes never decode, and the attempt tells the log why the file is of no use.
  if (IsCompressed(*start)) return DecodeCompressed(file_name, *start, 0).data.size();
  const auto header = audio::read_wave_header(*start);
  return header ? header->data_size : 0;
}
