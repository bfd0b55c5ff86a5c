#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mesh/animation/keyframes.h"

namespace mesh {

/// What an animation does at its end. The numbers are stored in model files.
enum class Playback : uint32_t { Loop = 0, Once = 1, PingPong = 2 };

/// A moment of an animation that its player wants to hear of.
struct CallbackKey {
  double tick = 0;
  std::optional<size_t> event;  ///< For the player to tell its keys apart.
};

/// A key that was passed, and the position at which that happened.
struct PassedKey {
  double position = 0;
  CallbackKey key;
};

/// One named motion of a model. Positions are seconds since its start and may run beyond its period. Copies share the
/// keyframes.
class AnimationSet {
 public:
  AnimationSet(std::string name, double ticks_per_second, std::vector<FrameKeys> frames);

  const std::string& name() const { return name_; }
  double ticks_per_second() const { return ticks_per_second_; }
  /// Seconds up to the last keyframe.
  double period() const { return period_; }
  const std::vector<FrameKeys>& frames() const { return *frames_; }

  Playback playback() const { return playback_; }
  void set_playback(Playback playback) { playback_ = playback; }
  /// A key before the start is passed at the start; one behind the end is never passed.
  void set_callback_keys(std::vector<CallbackKey> keys) { callback_keys_ = std::move(keys); }

  /// The tick that shows at a position. At exactly one period it is the last, whatever the playback.
  double tick_at(double position) const;

  /// The keys from `from` up to, but not including, `to`, in the order in which they are passed.
  std::vector<PassedKey> keys_between(double from, double to) const;

 private:
  /// Seconds after which the motion repeats; 0 when it doesn't.
  double cycle() const;

  std::string name_;
  double ticks_per_second_;
  double period_ = 0;
  std::shared_ptr<const std::vector<FrameKeys>> frames_;
  Playback playback_ = Playback::Loop;
  std::vector<CallbackKey> callback_keys_;
};

}  // namespace mesh
