#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

#include "platform/audio/pcm.h"

/// FFmpeg's libraries, opened when a movie or an MP3 first needs them. With their dependencies they are well over a
/// hundred shared libraries, which would otherwise all be loaded and linked before the game could show its title.
/// Only source files include this.
namespace ffmpeg {

// clang-format off
#define FFMPEG_FUNCTIONS(F)                                                                                           \
  F(av_log_set_level) F(av_frame_alloc) F(av_frame_free) F(av_frame_clone) F(av_channel_layout_default)              \
  F(av_dict_set) F(av_dict_free) F(av_packet_alloc) F(av_packet_free) F(av_new_packet)                               \
  F(avcodec_find_decoder) F(avcodec_alloc_context3) F(avcodec_parameters_to_context) F(avcodec_open2)                \
  F(avcodec_free_context) F(avcodec_send_packet) F(avcodec_receive_frame)                                            \
  F(avformat_open_input) F(avformat_find_stream_info) F(avformat_close_input) F(av_find_best_stream)                 \
  F(av_read_frame) F(av_guess_frame_rate)                                                                            \
  F(swr_alloc) F(swr_free) F(swr_convert_frame) F(swr_close)                                                         \
  F(sws_getCachedContext) F(sws_scale_frame) F(sws_freeContext)
// clang-format on

/// The functions that the game calls, each under its own name.
struct Library {
#define FFMPEG_POINTER(name) decltype(&::name) name = nullptr;
  FFMPEG_FUNCTIONS(FFMPEG_POINTER)
#undef FFMPEG_POINTER
};

/// Opens the libraries on the first call, with their log silenced: their callers log what matters. Null when they
/// cannot be opened, and then nothing can be decoded.
const Library* library();

/// Only where something was opened, which needed `library()`.
inline const Library& api() { return *library(); }

struct Free {
  void operator()(AVCodecContext* context) const { api().avcodec_free_context(&context); }
  void operator()(AVFormatContext* context) const { api().avformat_close_input(&context); }
  void operator()(AVFrame* frame) const { api().av_frame_free(&frame); }
  void operator()(AVPacket* packet) const { api().av_packet_free(&packet); }
  void operator()(SwrContext* context) const { api().swr_free(&context); }
  void operator()(SwsContext* context) const { api().sws_freeContext(context); }
};

template <class T>
using Handle = std::unique_ptr<T, Free>;

/// Keeps the libraries off standard error, for the callers that link them themselves.
void silence_log();

/// An open decoder, or null. `parameters` are those of a file's stream, where there is one.
Handle<AVCodecContext> open_decoder(AVCodecID id, const AVCodecParameters* parameters = nullptr);

/// Turns decoded sound of any layout into 16-bit samples of one format.
class SampleConverter {
 public:
  explicit SampleConverter(const audio::PcmFormat& format)
      : format_(format), context_(library() ? api().swr_alloc() : nullptr) {}

  /// Empty when the frame cannot be converted.
  platform::Bytes convert(const AVFrame& frame);

 private:
  audio::PcmFormat format_;
  Handle<SwrContext> context_;
};

}  // namespace ffmpeg
