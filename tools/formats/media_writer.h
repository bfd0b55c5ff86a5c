#pragma once

#include <functional>

#include "platform/audio/pcm.h"
#include "platform/image/image.h"

/// Compressed sound and movie files, from 16-bit samples. A failure is thrown.
namespace formats {

platform::Bytes ogg_vorbis_file(const audio::Pcm& sound);

/// Bare frames, without tags.
platform::Bytes mp3_file(const audio::Pcm& sound);

struct Movie {
  int pictures_per_second = 25;
  int picture_count = 0;
  std::function<platform::Image(int index)> picture;  ///< All of one size, with an even width and height.
  audio::Pcm sound;                                   ///< Without samples the file has no sound stream.
};

/// MPEG-4 pictures and uncompressed sound.
platform::Bytes avi_file(const Movie& movie);

}  // namespace formats
