/*
 * Turns the frames that a `FrameReader` decodes into pictures chosen by time and into one
 * continuous run of sound bytes. `PictureTrack` stays one frame ahead: its constructor reads the
 * first frame, and `advance_to` replaces it once it is due, so the caller's clock decides what is
 * shown. `SoundTrack` decodes on demand until a request can be filled and keeps the surplus for
 * the next one.
 */
#include "platform/video/tracks.h"

#include <algorithm>
#include <cstring>

#include "platform/math/convert.h"

namespace video {
namespace {

/// A longer wait between two frames is taken for a damaged time stamp.
constexpr double max_gap_seconds = 60;

}  // namespace

PictureTrack::PictureTrack(std::unique_ptr<FrameReader> reader)
    : reader_(std::move(reader)), size_{reader_->parameters().width, reader_->parameters().height} {
  read_next();
}

std::optional<platform::Image> PictureTrack::advance_to(double seconds) {
  ffmpeg::Handle<AVFrame> due;
  while (next_ && next_time_ <= seconds) {
    due = std::move(next_);
    // The picture's own length predicts when the next is due. If none follows, this stays as the
    // end time that `ended_by` tests.
    next_time_ += reader_->picture_seconds();
    read_next();
  }
  // Only the last due frame is converted, so skipped pictures cost no scaling.
  return due ? convert(*due) : std::nullopt;
}

void PictureTrack::read_next() {
  next_ = reader_->next();
  const double time = next_ ? reader_->time_of(*next_, next_time_) : next_time_;
  // With 10 s predicted, a stamp of 12 is taken over, but one of 75 is ignored and the frame falls
  // due at 10.
  if (time < next_time_ + max_gap_seconds) next_time_ = time;
}

std::optional<platform::Image> PictureTrack::convert(const AVFrame& frame) {
  // `sws_getCachedContext` returns the old context or frees it, so the handle must give it up
  // first, or it would be freed twice.
  scaler_.reset(ffmpeg::api().sws_getCachedContext(scaler_.release(), frame.width, frame.height,
                                                   static_cast<AVPixelFormat>(frame.format), size_.width, size_.height,
                                                   AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr));
  // The scaler writes whole vectors, so it gets a padded frame of its own.
  const ffmpeg::Handle<AVFrame> rgb(ffmpeg::api().av_frame_alloc());
  if (!scaler_ || !rgb || ffmpeg::api().sws_scale_frame(scaler_.get(), rgb.get(), &frame) < 0) return std::nullopt;

  platform::Image picture(size_);
  for (int32_t y = 0; y < size_.height; ++y) {
    // Rows are copied singly because `linesize` may include padding that the image lacks.
    std::memcpy(picture.row(y).data(), rgb->data[0] + y * rgb->linesize[0], picture.row(y).size_bytes());
  }
  return picture;
}

void SoundTrack::read(std::span<uint8_t> destination) {
  while (waiting_.size() < destination.size() && decode_more()) continue;
  const auto end = waiting_.begin() + static_cast<ptrdiff_t>(std::min(waiting_.size(), destination.size()));
  std::copy(waiting_.begin(), end, destination.begin());
  waiting_.erase(waiting_.begin(), end);
}

bool SoundTrack::decode_more() {
  const ffmpeg::Handle<AVFrame> frame = reader_->next();
  if (!frame) {
    // The count includes the leading silence, so the end lies on the movie's clock.
    end_time_ = audio::output_format.seconds(decoded_bytes_);
    return false;
  }
  platform::Bytes samples = converter_.convert(*frame);
  if (decoded_bytes_ == 0) {
    const double delay = std::clamp(reader_->time_of(*frame, 0), 0.0, max_gap_seconds);
    // Sound that starts late is preceded by silence in whole sample frames, which keeps the
    // channels aligned.
    samples.insert(samples.begin(), math::saturate<size_t>(delay * audio::output_rate) * sizeof(audio::Frame), 0);
  }
  waiting_.insert(waiting_.end(), samples.begin(), samples.end());
  decoded_bytes_ += samples.size();
  return true;
}

}  // namespace video
