#pragma once

#include <atomic>
#include <limits>
#include <optional>
#include <span>

#include "platform/image/image.h"
#include "platform/video/frame_reader.h"

namespace video {

/// A movie's pictures, by time.
class PictureTrack {
 public:
  explicit PictureTrack(std::unique_ptr<FrameReader> reader);

  math::Size size() const { return size_; }

  /// The latest picture due by then, unless it has been handed out already. Earlier ones are dropped.
  std::optional<platform::Image> advance_to(double seconds);

  bool ended_by(double seconds) const { return !next_ && seconds >= next_time_; }

 private:
  void read_next();
  std::optional<platform::Image> convert(const AVFrame& frame);

  std::unique_ptr<FrameReader> reader_;
  math::Size size_;
  ffmpeg::Handle<SwsContext> scaler_;
  ffmpeg::Handle<AVFrame> next_;
  double next_time_ = 0;  ///< When `next_` is due; behind the last picture, when that one is over.
};

/// A movie's sound as a run of bytes in `audio::output_format` that begins with the movie.
class SoundTrack {
 public:
  explicit SoundTrack(std::unique_ptr<FrameReader> reader) : reader_(std::move(reader)) {}

  /// Behind the end it leaves the destination as it is.
  void read(std::span<uint8_t> destination);

  /// Whether `read` has met the end, and that lies before the given time. Any thread may ask.
  bool ended_by(double seconds) const { return seconds >= end_time_; }

 private:
  bool decode_more();

  std::unique_ptr<FrameReader> reader_;
  ffmpeg::SampleConverter converter_{audio::output_format};
  platform::Bytes waiting_;
  uint64_t decoded_bytes_ = 0;
  std::atomic<double> end_time_ = std::numeric_limits<double>::infinity();
};

}  // namespace video
