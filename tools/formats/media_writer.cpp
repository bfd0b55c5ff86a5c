/*
 * Encodes sound and pictures with FFmpeg into complete media files held in memory. A MediaFile
 * owns the container, while a Track pairs an encoder with its stream. All tracks have to be added
 * before the header is written; then the frames of each go in, and a null frame draws out what its
 * encoder still holds. Timestamps count samples for sound and pictures for video, and are rescaled
 * for the container.
 */
#include "formats/media_writer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/codec/ffmpeg.h"

namespace formats {
namespace {

using ffmpeg::Handle;

void check(bool succeeded) {
  if (!succeeded) throw std::runtime_error("the media cannot be encoded");
}

Handle<AVCodecContext> encoder_named(const char* name) {
  // Finds only encoders built into the FFmpeg library in use; otherwise `check` throws.
  const AVCodec* const codec = avcodec_find_encoder_by_name(name);
  check(codec != nullptr);
  return Handle<AVCodecContext>(avcodec_alloc_context3(codec));
}

struct Track {
  Handle<AVCodecContext> encoder;
  // Belongs to the MediaFile's context, so it must not be used after the file is gone.
  AVStream* stream;
};

/// A file in memory. Add the tracks, `begin`, `write` each track's frames and a null one, and `finish`.
class MediaFile {
 public:
  explicit MediaFile(const char* format) {
    ffmpeg::silence_log();
    check(avformat_alloc_output_context2(&file_, nullptr, format, nullptr) >= 0 && avio_open_dyn_buf(&file_->pb) >= 0);
    // Keeps the library's version out of the file, which would change the bytes from one build to
    // another.
    file_->flags |= AVFMT_FLAG_BITEXACT;
  }

  ~MediaFile() {
    uint8_t* bytes = nullptr;
    // Closing hands over the buffer, which then has to be freed apart from the context.
    avio_close_dyn_buf(file_->pb, &bytes);
    av_free(bytes);
    avformat_free_context(file_);
  }

  Track add(Handle<AVCodecContext> encoder) {
    AVStream* const stream = avformat_new_stream(file_, nullptr);
    // Opening comes first, because it settles parameters that are then copied to the stream.
    check(stream && avcodec_open2(encoder.get(), nullptr, nullptr) >= 0);
    check(avcodec_parameters_from_context(stream->codecpar, encoder.get()) >= 0);
    // Only a proposal: writing the header may change it, which is why `write` rescales.
    stream->time_base = encoder->time_base;
    return {std::move(encoder), stream};
  }

  void begin() {
    AVDictionary* options = nullptr;
    // Leaves the ID3v2 tag out of MP3 files. Other formats leave the option in the dictionary,
    // which is freed before `check` can throw.
    av_dict_set(&options, "id3v2_version", "0", 0);
    const int result = avformat_write_header(file_, &options);
    av_dict_free(&options);
    check(result >= 0);
  }

  void write(const Track& track, const AVFrame* frame) {
    check(avcodec_send_frame(track.encoder.get(), frame) >= 0);
    // One frame may yield no packet or several, so this takes packets until the encoder wants more
    // input or, after a null frame, has ended.
    for (const Handle<AVPacket> packet(av_packet_alloc());
         avcodec_receive_packet(track.encoder.get(), packet.get()) >= 0;) {
      av_packet_rescale_ts(packet.get(), track.encoder->time_base, track.stream->time_base);
      packet->stream_index = track.stream->index;
      check(av_interleaved_write_frame(file_, packet.get()) >= 0);
    }
  }

  platform::Bytes finish() {
    check(av_write_trailer(file_) >= 0);
    uint8_t* bytes = nullptr;
    // The buffer still belongs to the context and goes with the destructor, so its bytes are
    // copied out.
    const int size = avio_get_dyn_buf(file_->pb, &bytes);
    return {bytes, bytes + size};
  }

 private:
  AVFormatContext* file_ = nullptr;
};

Handle<AVCodecContext> sound_encoder(const char* name, const audio::PcmFormat& format) {
  auto encoder = encoder_named(name);
  // The first format the encoder lists; `write_sound` converts to it.
  encoder->sample_fmt = encoder->codec->sample_fmts[0];
  encoder->sample_rate = static_cast<int>(format.rate);
  encoder->time_base = {1, encoder->sample_rate};
  av_channel_layout_default(&encoder->ch_layout, format.channels);
  return encoder;
}

Handle<AVFrame> empty_sound_frame(const AVCodecContext& encoder, AVSampleFormat format) {
  Handle<AVFrame> frame(av_frame_alloc());
  frame->format = format;
  frame->sample_rate = encoder.sample_rate;
  av_channel_layout_copy(&frame->ch_layout, &encoder.ch_layout);
  return frame;
}

void write_sound(MediaFile& file, const Track& track, const audio::Pcm& sound) {
  constexpr int usual_frame_size = 1024;
  const AVCodecContext& encoder = *track.encoder;
  // PCM encoders set no frame size and take any. At 1024, 2500 samples make frames of 1024, 1024
  // and 452.
  const int frame_size = encoder.frame_size > 0 ? encoder.frame_size : usual_frame_size;
  const auto total = static_cast<int>(sound.data.size() / sound.format.block_align);
  // Left without settings: the first `swr_convert_frame` takes them from the two frames.
  const Handle<SwrContext> converter(swr_alloc());
  for (int position = 0; position < total; position += frame_size) {
    const auto in = empty_sound_frame(encoder, AV_SAMPLE_FMT_S16), out = empty_sound_frame(encoder, encoder.sample_fmt);
    in->nb_samples = std::min(frame_size, total - position);
    check(av_frame_get_buffer(in.get(), 0) >= 0);
    std::copy_n(&sound.data[position * sound.format.block_align], in->nb_samples * sound.format.block_align,
                in->data[0]);
    check(swr_convert_frame(converter.get(), out.get(), in.get()) >= 0);
    out->pts = position;
    file.write(track, out.get());
  }
  file.write(track, nullptr);
}

platform::Bytes sound_file(const char* format, const char* encoder, const audio::Pcm& sound) {
  MediaFile file(format);
  const Track track = file.add(sound_encoder(encoder, sound.format));
  file.begin();
  write_sound(file, track, sound);
  return file.finish();
}

Handle<AVCodecContext> picture_encoder(math::Size size, int pictures_per_second) {
  auto encoder = encoder_named("mpeg4");
  encoder->width = size.width;
  encoder->height = size.height;
  encoder->pix_fmt = AV_PIX_FMT_YUV420P;
  encoder->time_base = {1, pictures_per_second};
  encoder->qmin = encoder->qmax = 2;  // The finest steps.
  return encoder;
}

Handle<AVFrame> picture_frame(const platform::Image& picture) {
  const auto [width, height] = picture.size();
  Handle<AVFrame> rgb(av_frame_alloc()), yuv(av_frame_alloc());
  rgb->format = AV_PIX_FMT_RGB32;
  rgb->width = width;
  rgb->height = height;
  check(av_frame_get_buffer(rgb.get(), 0) >= 0);
  // Row by row, as FFmpeg may pad its lines beyond the picture's width.
  for (int y = 0; y < height; ++y)
    std::ranges::copy(audio::sample_bytes(picture.row(y)), rgb->data[0] + y * rgb->linesize[0]);

  const Handle<SwsContext> scaler(sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height, AV_PIX_FMT_YUV420P,
                                                 SWS_BILINEAR, nullptr, nullptr, nullptr));
  // `yuv` has no buffer yet; the call allocates it.
  check(scaler && sws_scale_frame(scaler.get(), yuv.get(), rgb.get()) >= 0);
  return yuv;
}

void write_pictures(MediaFile& file, const Track& track, const Movie& movie) {
  for (int index = 0; index < movie.picture_count; ++index) {
    const Handle<AVFrame> frame = picture_frame(movie.picture(index));
    frame->pts = index;
    file.write(track, frame.get());
  }
  file.write(track, nullptr);
}

}  // namespace

platform::Bytes ogg_vorbis_file(const audio::Pcm& sound) { return sound_file("ogg", "libvorbis", sound); }

platform::Bytes mp3_file(const audio::Pcm& sound) { return sound_file("mp3", "libmp3lame", sound); }

platform::Bytes avi_file(const Movie& movie) {
  MediaFile file("avi");
  // The first picture must exist, as it sets the size of the track.
  const Track pictures = file.add(picture_encoder(movie.picture(0).size(), movie.pictures_per_second));
  // Without sound the encoder stays null, which is tested below.
  const Track sound = movie.sound.data.empty() ? Track() : file.add(sound_encoder("pcm_s16le", movie.sound.format));
  file.begin();
  write_pictures(file, pictures, movie);
  if (sound.encoder) write_sound(file, sound, movie.sound);
  return file.finish();
}

}  // namespace formats
