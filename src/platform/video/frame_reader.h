#pragma once

#include <filesystem>
#include <memory>

#include "platform/codec/ffmpeg.h"

namespace video {

/// Decodes one stream of a movie file from start to end. Each stream has a reader of its own, so that sound can be
/// read far ahead of the pictures.
class FrameReader {
 public:
  /// Null when the file has no stream of that type that can be decoded.
  static std::unique_ptr<FrameReader> open(const std::filesystem::path& file, AVMediaType type);

  FrameReader(ffmpeg::Handle<AVFormatContext> file, AVStream& stream, ffmpeg::Handle<AVCodecContext> decoder);

  const AVCodecParameters& parameters() const { return *stream_.codecpar; }

  /// Passes over what is damaged. Null at the end.
  ffmpeg::Handle<AVFrame> next();

  /// Seconds from the movie's start, or `otherwise` for a frame that does not tell.
  double time_of(const AVFrame& frame, double otherwise) const;

  /// For how long one picture is shown.
  double picture_seconds() const;

 private:
  void feed_decoder();

  ffmpeg::Handle<AVFormatContext> file_;
  AVStream& stream_;
  ffmpeg::Handle<AVCodecContext> decoder_;
  bool file_ended_ = false;
};

}  // namespace video
