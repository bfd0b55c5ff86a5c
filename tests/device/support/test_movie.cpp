/*
 * Makes a movie of 30 pictures at 25 per second whose sound changes tone where the picture changes
 * colour.
 */
#include "device/support/test_movie.h"

#include <cmath>

#include "platform/image/argb.h"
#include "platform/support/sounds.h"

namespace {

constexpr int pictures_per_scene = 10;

platform::Image Picture(int index) {
  // Pictures 0 to 29 give colours 0 to 2; index 30 would leave the array.
  platform::Image picture({160, 120}, test_movie_colours[index / pictures_per_scene]);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // The ball's centre goes from x = 20 to 136, four pixels a picture.
      if (std::hypot(x - 20 - 4 * index, y - 60) < 14) picture.at(x, y) = argb::white;
    }
  }
  return picture;
}

}  // namespace

formats::Movie TestMovie() {
  formats::Movie movie{.pictures_per_second = 25, .picture_count = 3 * pictures_per_scene, .picture = Picture};
  movie.sound.format = audio::PcmFormat::of(1, 48000);
  for (const double hertz : test_movie_tones) {
    // Ten pictures at 25 per second last 0.4 s.
    const platform::Bytes scene = Tone(hertz, 0.4, 10000, movie.sound.format).data;
    movie.sound.data.insert(movie.sound.data.end(), scene.begin(), scene.end());
  }
  return movie;
}
