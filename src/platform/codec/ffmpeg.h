#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

#include "platform/audio/pcm.h"

/// Owning handles and first steps for FFmpeg's libraries. Only source files include this.
namespace ffmpeg {

struct Free {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
  void operator()(SwrContext* context) const { swr_free(&context); }
  void operator()(SwsContext* context) const { sws_freeContext(context); }
};

template <class T>
using Handle = std::unique_ptr<T, Free>;

/// Keeps the libraries off standard error: their callers log what matters.
void silence_log();

/// An open decoder, or null. `parameters` are those of a file's stream, where there is one.
Handle<AVCodecContext> open_decoder(AVCodecID id, const AVCodecParameters* parameters = nullptr);

/// Turns decoded sound of any layout into 16-bit samples of one format.
class SampleConverter {
 public:
  explicit SampleConverter(const audio::PcmFormat& format) : format_(format), context_(swr_alloc()) {}

  /// Empty when the frame cannot be converted.
  platform::Bytes convert(const AVFrame& frame);

 private:
  audio::PcmFormat format_;
  Handle<SwrContext> context_;
};

}  // namespace ffmpeg
