#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/mesh/animation/animation_set.h"

namespace mesh {

/// Plays one animation set. Times are the controller's, in seconds.
struct Track {
  /// Takes the weight evenly from one value to another.
  struct WeightRamp {
    double start = 0;
    double duration = 0;
    float from = 0;
    float to = 0;
  };

  std::optional<size_t> set{};
  bool enabled = false;
  double position = 0;
  double speed = 1;
  float weight = 1;

  // Changes keyed for later.
  std::optional<WeightRamp> ramp{};
  std::optional<double> disable_time{};

  void key_weight(float target, double start, double duration) { ramp = WeightRamp{start, duration, weight, target}; }
  void remove_keys() {
    ramp.reset();
    disable_time.reset();
  }
};

/// Poses the frames of a model by mixing the animation sets on its tracks. At first, track 0 plays set 0.
/// A copy moves the same frames until it is bound to others.
class AnimationController {
 public:
  static constexpr size_t track_count = 2;

  /// Answers the matrix of the frame with a name, or null.
  using FrameFinder = std::function<math::Matrix*(std::string_view name)>;
  using CallbackHandler = std::function<void(size_t track, const AnimationSet& set, const CallbackKey& key)>;

  explicit AnimationController(std::vector<AnimationSet> sets);

  /// Says which matrices to write; they must outlive their use here. The first binding gives the rest poses.
  void bind(const FrameFinder& find);

  std::span<AnimationSet> sets() { return sets_; }
  std::span<const AnimationSet> sets() const { return sets_; }
  std::array<Track, track_count>& tracks() { return tracks_; }
  const std::array<Track, track_count>& tracks() const { return tracks_; }

  double time() const { return time_; }
  /// Sets the time to 0. Keyed changes stay as far ahead as they were.
  void reset_time();

  /// Moves the tracks on and poses the frames. Then it reports the callback keys that were passed; the handler may
  /// change the tracks. Time never runs backwards.
  void advance(double seconds, const CallbackHandler& handler = {});

  /// Writes the mix of the enabled tracks. Their weights count relative to each other, and a frame that none of them
  /// moves is left as it is.
  void pose();

 private:
  struct Output {
    std::string frame;
    math::Matrix* matrix = nullptr;
    std::optional<math::Transformation> rest{};

    // The mix that `pose` is building.
    math::Transformation mixed{};
    float weight = 0;
  };

  void apply_keys(Track& track) const;
  void mix_in(const Track& track);

  std::vector<AnimationSet> sets_;
  std::vector<Output> outputs_;
  std::vector<std::vector<size_t>> output_indices_;  ///< By set, then by its frames.
  std::array<Track, track_count> tracks_;
  double time_ = 0;
};

}  // namespace mesh
