#include "platform/codec/mpeg_audio.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/codec/decode_error.h"
#include "platform/codec/ffmpeg.h"

namespace audio {
namespace {

constexpr size_t frame_header_size = 4;

// In kbit/s, by layer and bitrate index. Index 0 is a free bitrate, which gives no frame size; index 15 is forbidden.
constexpr int mpeg1_bitrates[3][16] = {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
                                       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
                                       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};
constexpr int mpeg2_bitrates[3][16] = {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
                                       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
                                       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};

/// MPEG-2 halves these and MPEG-2.5 quarters them. The reserved index counts as the first.
constexpr uint32_t mpeg1_rates[4] = {44'100, 48'000, 32'000, 44'100};

struct FrameHeader {
  PcmFormat format;
  size_t size;  ///< Of the whole frame.
};

constexpr int bits_of(uint8_t byte, int lowest, int count) { return (byte >> lowest) & ((1 << count) - 1); }

size_t frame_size(int layer, bool is_mpeg1, int kilobits, uint32_t rate, int padding) {
  const uint32_t samples = layer == 1 ? 384 : layer == 3 && !is_mpeg1 ? 576 : 1152;
  const uint32_t slot_size = layer == 1 ? 4 : 1;
  return (samples / 8 / slot_size * kilobits * 1000 / rate + padding) * slot_size;
}

std::optional<FrameHeader> read_frame_header(platform::ByteView bytes) {
  if (bytes.size() < frame_header_size || !is_mpeg_audio(bytes)) return std::nullopt;
  constexpr int mpeg1 = 3, mpeg2 = 2, reserved_layer = 4, mono = 3;
  const int version = bits_of(bytes[1], 3, 2), layer = 4 - bits_of(bytes[1], 1, 2);
  if (layer == reserved_layer) return std::nullopt;
  const int kilobits = (version == mpeg1 ? mpeg1_bitrates : mpeg2_bitrates)[layer - 1][bits_of(bytes[2], 4, 4)];
  if (kilobits == 0) return std::nullopt;
  const uint32_t rate = mpeg1_rates[bits_of(bytes[2], 2, 2)] / (version == mpeg1 ? 1 : version == mpeg2 ? 2 : 4);
  return FrameHeader{PcmFormat::of(bits_of(bytes[3], 6, 2) == mono ? 1 : 2, rate),
                     frame_size(layer, version == mpeg1, kilobits, rate, bits_of(bytes[2], 1, 1))};
}

platform::ByteView without_closing_tag(platform::ByteView bytes) {
  constexpr size_t tag_size = 128;
  const bool tagged = bytes.size() >= tag_size && platform::as_text(bytes.last(tag_size)).starts_with("TAG");
  return tagged ? bytes.first(bytes.size() - tag_size) : bytes;
}

/// Hands out the complete frames, passing over whatever lies between them.
class FrameSplitter {
 public:
  explicit FrameSplitter(platform::ByteView bytes) : rest_(bytes) {}

  std::optional<platform::ByteView> next() {
    for (; !rest_.empty(); rest_ = rest_.subspan(1)) {
      const auto header = read_frame_header(rest_);
      if (!header || header->size > rest_.size()) continue;
      return std::exchange(rest_, rest_.subspan(header->size)).first(header->size);
    }
    return std::nullopt;
  }

 private:
  platform::ByteView rest_;
};

class FrameDecoder {
 public:
  explicit FrameDecoder(const PcmFormat& format) : converter_(format) {
    if (!decoder_) throw DecodeError("no device driver present.");
  }

  /// A damaged frame gives no samples.
  platform::Bytes decode(platform::ByteView bytes) {
    const ffmpeg::Handle<AVPacket> packet(ffmpeg::api().av_packet_alloc());
    const ffmpeg::Handle<AVFrame> frame(ffmpeg::api().av_frame_alloc());
    if (!packet || !frame || ffmpeg::api().av_new_packet(packet.get(), static_cast<int>(bytes.size())) < 0) {
      throw DecodeError("memory allocation error.");
    }
    std::ranges::copy(bytes, packet->data);
    if (ffmpeg::api().avcodec_send_packet(decoder_.get(), packet.get()) < 0) return {};
    return ffmpeg::api().avcodec_receive_frame(decoder_.get(), frame.get()) < 0 ? platform::Bytes()
                                                                                : converter_.convert(*frame);
  }

 private:
  ffmpeg::Handle<AVCodecContext> decoder_ = ffmpeg::open_decoder(AV_CODEC_ID_MP3);
  ffmpeg::SampleConverter converter_;
};

/// Encoders often open a file with a frame that holds no sound but the file's length and table of contents.
bool is_tag_frame(platform::ByteView frame) {
  constexpr size_t searched = 64;
  const std::string_view start = platform::as_text(frame.first(std::min(frame.size(), searched)));
  return start.find("Xing") != std::string_view::npos || start.find("Info") != std::string_view::npos ||
         start.find("VBRI") != std::string_view::npos;
}

// The first frame is passed over only when it is such a tag: one that holds sound is decoded like the others, since
// to start a frame late, after its header, would lose its sound. The size of what comes out is what the frames gave,
// not a converter's estimate made beforehand, which would pad the end with silence or cut it short.
platform::Bytes decode_frames(FrameSplitter frames, const PcmFormat& format, size_t max_size) {
  FrameDecoder decoder(format);
  platform::Bytes samples;
  bool first = true;
  for (auto frame = frames.next(); frame && samples.size() < max_size; frame = frames.next()) {
    const platform::Bytes more = decoder.decode(*frame);
    if (!std::exchange(first, false) || !is_tag_frame(*frame)) samples.insert(samples.end(), more.begin(), more.end());
  }
  samples.resize(std::min(samples.size(), max_size));
  return samples;
}

}  // namespace

platform::ByteView skip_id3_tag(platform::ByteView file) {
  constexpr size_t header_size = 10, size_offset = 6;
  if (file.size() < header_size || !platform::as_text(file).starts_with("ID3")) return file;
  size_t size = 0;
  for (const uint8_t digit : file.subspan(size_offset, header_size - size_offset))
    size = size << 7 | bits_of(digit, 0, 7);
  return header_size + size <= file.size() ? file.subspan(header_size + size) : file;
}

bool is_mpeg_audio(platform::ByteView bytes) { return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] >= 0xE0; }

Pcm decode_mpeg_audio(platform::ByteView frames, size_t max_size) {
  Pcm pcm;
  if (const auto first = read_frame_header(frames)) {
    pcm = {first->format, decode_frames(FrameSplitter(without_closing_tag(frames)), first->format, max_size)};
  }
  if (pcm.data.empty()) throw DecodeError("The requested operation cannot be performed.");
  return pcm;
}

}  // namespace audio
