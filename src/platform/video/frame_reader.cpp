/*
 * Opens a movie file with FFmpeg, picks one stream and hands out its decoded frames in turn.
 * next() asks the decoder for a frame first and reads from the file only when it has none, until
 * the file ends and the decoder is drained. Frame times are turned into seconds from the movie's
 * start.
 */
#include "platform/video/frame_reader.h"

namespace video {
namespace {

ffmpeg::Handle<AVFormatContext> open_file(const std::filesystem::path& path) {
  if (!ffmpeg::library()) return nullptr;
  AVDictionary* options = nullptr;
  ffmpeg::api().av_dict_set(&options, "protocol_whitelist", "file",
                            0);  // A playlist in a movie's place must not reach the network.
  AVFormatContext* context = nullptr;
  // The "file:" prefix keeps a colon in the path from being read as a protocol. On failure the
  // context stays null.
  ffmpeg::api().avformat_open_input(&context, ("file:" + path.string()).c_str(), nullptr, &options);
  // FFmpeg leaves the options it did not use in the dictionary, so it is freed here in either
  // case.
  ffmpeg::api().av_dict_free(&options);
  ffmpeg::Handle<AVFormatContext> file(context);
  return file && ffmpeg::api().avformat_find_stream_info(file.get(), nullptr) >= 0 ? std::move(file) : nullptr;
}

}  // namespace

std::unique_ptr<FrameReader> FrameReader::open(const std::filesystem::path& path, AVMediaType type) {
  auto file = open_file(path);
  const int index = file ? ffmpeg::api().av_find_best_stream(file.get(), type, -1, -1, nullptr, 0) : -1;
  if (index < 0) return nullptr;
  // The stream belongs to the context on the heap, so this reference outlasts the move of the
  // handle.
  AVStream& stream = *file->streams[index];
  auto decoder = ffmpeg::open_decoder(stream.codecpar->codec_id, stream.codecpar);
  return decoder ? std::make_unique<FrameReader>(std::move(file), stream, std::move(decoder)) : nullptr;
}

FrameReader::FrameReader(ffmpeg::Handle<AVFormatContext> file, AVStream& stream, ffmpeg::Handle<AVCodecContext> decoder)
    : file_(std::move(file)), stream_(stream), decoder_(std::move(decoder)) {
  for (AVStream* other : std::span(file_->streams, file_->nb_streams)) {
    // Lets the demuxer drop the other streams' packets early; feed_decoder() still checks the
    // index of what arrives.
    if (other != &stream_) other->discard = AVDISCARD_ALL;
  }
}

ffmpeg::Handle<AVFrame> FrameReader::next() {
  ffmpeg::Handle<AVFrame> frame(ffmpeg::api().av_frame_alloc());
  // Any failure counts as a need for more input, which carries reading past damaged data. After
  // the file's end it means that the decoder is empty.
  while (frame && ffmpeg::api().avcodec_receive_frame(decoder_.get(), frame.get()) < 0) {
    if (file_ended_) return nullptr;
    feed_decoder();
  }
  return frame;
}

void FrameReader::feed_decoder() {
  const ffmpeg::Handle<AVPacket> packet(ffmpeg::api().av_packet_alloc());
  file_ended_ = !packet || ffmpeg::api().av_read_frame(file_.get(), packet.get()) < 0;
  if (file_ended_) {
    // A null packet tells the decoder that no more input comes, so that it releases the frames it
    // still holds back.
    ffmpeg::api().avcodec_send_packet(decoder_.get(), nullptr);
  } else if (packet->stream_index == stream_.index && packet->size > 0) {
    ffmpeg::api().avcodec_send_packet(decoder_.get(), packet.get());
  }
}

double FrameReader::time_of(const AVFrame& frame, double otherwise) const {
  if (frame.best_effort_timestamp == AV_NOPTS_VALUE) return otherwise;
  // The file's start time counts microseconds, the frame's timestamp units of the stream's time
  // base: 180000 at 1/90000 is 2 s, and with a start time of 500000 the result is 1.5 s.
  const double start = file_->start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(file_->start_time) / AV_TIME_BASE;
  return static_cast<double>(frame.best_effort_timestamp) * av_q2d(stream_.time_base) - start;
}

double FrameReader::picture_seconds() const {
  constexpr double usual_rate = 30;
  const AVRational rate = ffmpeg::api().av_guess_frame_rate(file_.get(), &stream_, nullptr);
  // A rate of 25/1 gives 0.04 s; an unknown one falls back to 1/30 s.
  return 1 / (rate.num > 0 && rate.den > 0 ? av_q2d(rate) : usual_rate);
}

}  // namespace video
