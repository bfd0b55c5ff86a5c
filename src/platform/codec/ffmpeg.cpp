#include "platform/codec/ffmpeg.h"

#include <dlfcn.h>

#include <array>
#include <optional>
#include <string>

namespace ffmpeg {
namespace {

/// The libraries of the major versions that the game was built with, each with the functions found in it.
std::optional<Library> open_libraries() {
  const std::array names{"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                         "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                         "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
                         "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
                         "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR)};
  std::array<void*, names.size()> handles{};
  for (size_t i = 0; i < names.size(); ++i) {
    // They stay open for the rest of the run: decoders may be in use on any thread until it ends.
    if (!(handles[i] = dlopen(names[i], RTLD_NOW | RTLD_LOCAL))) return std::nullopt;
  }
  const auto find = [&](const char* name) -> void* {
    for (void* handle : handles) {
      if (void* function = dlsym(handle, name)) return function;
    }
    return nullptr;
  };

  Library library;
  bool complete = true;
#define FFMPEG_FIND(name)                                               \
  library.name = reinterpret_cast<decltype(library.name)>(find(#name)); \
  complete = complete && library.name;
  FFMPEG_FUNCTIONS(FFMPEG_FIND)
#undef FFMPEG_FIND
  if (!complete) return std::nullopt;
  library.av_log_set_level(AV_LOG_QUIET);
  return library;
}

}  // namespace

const Library* library() {
  static const std::optional<Library> opened = open_libraries();
  return opened ? &*opened : nullptr;
}

void silence_log() {
  if (library()) api().av_log_set_level(AV_LOG_QUIET);
}

Handle<AVCodecContext> open_decoder(AVCodecID id, const AVCodecParameters* parameters) {
  if (!library()) return nullptr;
  const AVCodec* const codec = api().avcodec_find_decoder(id);
  Handle<AVCodecContext> context(codec ? api().avcodec_alloc_context3(codec) : nullptr);
  if (!context || (parameters && api().avcodec_parameters_to_context(context.get(), parameters) < 0)) return nullptr;
  return api().avcodec_open2(context.get(), codec, nullptr) < 0 ? nullptr : std::move(context);
}

platform::Bytes SampleConverter::convert(const AVFrame& frame) {
  if (!context_) return {};
  const Handle<AVFrame> in(api().av_frame_clone(&frame)), out(api().av_frame_alloc());
  if (!in || !out) return {};
  if (in->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
    api().av_channel_layout_default(&in->ch_layout, in->ch_layout.nb_channels);
  api().av_channel_layout_default(&out->ch_layout, format_.channels);
  out->sample_rate = static_cast<int>(format_.rate);
  out->format = AV_SAMPLE_FMT_S16;

  if (api().swr_convert_frame(context_.get(), out.get(), in.get()) < 0) {
    api().swr_close(
        context_.get());  // The layout may have changed in mid-stream. A closed context adapts to the next frame.
    if (api().swr_convert_frame(context_.get(), out.get(), in.get()) < 0) return {};
  }
  return {out->data[0], out->data[0] + out->nb_samples * format_.block_align};
}

}  // namespace ffmpeg
