#include "platform/codec/ffmpeg.h"

namespace ffmpeg {

void silence_log() { av_log_set_level(AV_LOG_QUIET); }

Handle<AVCodecContext> open_decoder(AVCodecID id, const AVCodecParameters* parameters) {
  silence_log();
  const AVCodec* const codec = avcodec_find_decoder(id);
  Handle<AVCodecContext> context(codec ? avcodec_alloc_context3(codec) : nullptr);
  if (!context || (parameters && avcodec_parameters_to_context(context.get(), parameters) < 0)) return nullptr;
  return avcodec_open2(context.get(), codec, nullptr) < 0 ? nullptr : std::move(context);
}

platform::Bytes SampleConverter::convert(const AVFrame& frame) {
  const Handle<AVFrame> in(av_frame_clone(&frame)), out(av_frame_alloc());
  if (!context_ || !in || !out) return {};
  if (in->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
    av_channel_layout_default(&in->ch_layout, in->ch_layout.nb_channels);
  av_channel_layout_default(&out->ch_layout, format_.channels);
  out->sample_rate = static_cast<int>(format_.rate);
  out->format = AV_SAMPLE_FMT_S16;

  if (swr_convert_frame(context_.get(), out.get(), in.get()) < 0) {
    swr_close(context_.get());  // The layout may have changed in mid-stream. A closed context adapts to the next frame.
    if (swr_convert_frame(context_.get(), out.get(), in.get()) < 0) return {};
  }
  return {out->data[0], out->data[0] + out->nb_samples * format_.block_align};
}

}  // namespace ffmpeg
