/*
 * Runs a model's animations on two controller tracks that take turns: a new set starts on the one
 * that is not current, while the other is cut off or fades out in place. Advancing the controller
 * reports the keys it passes to a D3DObjectHandler, which ignores tracks that are not marked as
 * firing. AssignEvent has to run before a set can be found by name, because it builds the name
 * index.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "base/log/log.h"
#include "device/graphics/failure_log.h"
#include "device/mesh/object.h"
#include "device/mesh/object_handler.h"
#include "platform/math/convert.h"

using platform::Result;

namespace {

/// Animations advance by no more than this at a time, and their end keys lie this far before their ends.
constexpr double animation_step = 1.0 / 30;

// Event keys carry the event's index in its table, which the handler looks up again. The last key
// has none and marks the coming end: a set of 2 seconds at 4800 ticks per second gets it at (2 -
// 1/30) * 4800 = 9440.
std::vector<mesh::CallbackKey> CallbackKeys(const mesh::AnimationSet& set, std::span<const AnimationEvent> events) {
  std::vector<mesh::CallbackKey> keys;
  for (size_t i = 0; i < events.size(); ++i) keys.push_back({static_cast<double>(events[i].tick), i});
  keys.push_back({(set.period() - animation_step) * set.ticks_per_second(), std::nullopt});
  return keys;
}

/// Holds a track's pose while its weight goes to nothing.
void FadeOut(mesh::Track& track, double period, double now, double duration) {
  // A set that was held at its end stands at exactly its period, and is moved to the nearest
  // double below it.
  if (track.position >= period) track.position = std::nextafter(period, 0.0);
  track.enabled = true;
  track.speed = 0;
  track.disable_time = now + duration;
  track.key_weight(0, now, duration);
}

void Cut(mesh::Track& track) {
  track.enabled = false;
  track.speed = 0;
  track.weight = 0;
}

std::string_view NameForLog(const D3DObject& object) {
  return object.Name().empty() ? "(no name)" : std::string_view(object.Name());
}

}  // namespace

Result D3DObject::AssignEvent() {
  if (!HasAnimation()) return LogIfFailed("D3DObject::AssignEvent", Result::Fail);

  animation_.indices.clear();
  for (size_t index = 0; mesh::AnimationSet & set : animation_.controller->sets()) {
    std::span<const AnimationEvent> events;
    if (const auto table = animation_.event_tables.find(set.name()); table != animation_.event_tables.end()) {
      set.set_playback(table->second.playback);
      events = table->second.events;
    }
    set.set_callback_keys(CallbackKeys(set, events));
    // Since emplace keeps an existing entry, the earlier of two sets whose names differ only in
    // case wins. The index counts on regardless, to match the controller's order.
    animation_.indices.emplace(set.name(), index++);
  }
  animation_.changed = true;
  animation_.time = 0;
  animation_.controller->reset_time();
  return Result::Ok;
}

void D3DObject::AdvanceTime(double seconds) {
  if (!HasAnimation()) return;
  const Ref<D3DObject> keep_alive(this);
  D3DObjectHandler handler(*this);
  const auto handle = std::bind_front(&D3DObjectHandler::HandleCallback, &handler);

  animation_.time += seconds;
  const double rest = std::fmod(seconds, animation_step);
  // For 0.05 seconds the rest is about 0.0167, which leaves one full step. Rounding takes up the
  // error of the division.
  for (int steps = math::round_to_even((seconds - rest) / animation_step); steps > 0; --steps) {
    animation_.controller->advance(animation_step, handle);
  }
  animation_.controller->advance(rest, handle);
}

Result D3DObject::SetAnimation(int index, double transition) {
  const Result result = SwitchAnimation(index, transition);
  if (failed(result)) {
    LogPrintf("%s: %s \"%s:%d\"", "D3DObject::SetAnimation", result_name(result), NameForLog(*this), index);
  }
  return result;
}

Result D3DObject::SetAnimation(std::optional<std::string_view> name, double transition) {
  Result result = Result::Fail;
  if (!name) {
    result = SetAnimation(0, transition);
  } else if (const auto found = animation_.indices.find(*name); found != animation_.indices.end()) {
    result = SetAnimation(static_cast<int>(found->second), transition);
  }
  if (failed(result)) {
    LogPrintf("%s: %s \"%s:%s\"", "D3DObject::SetAnimation", result_name(result), NameForLog(*this),
              name.value_or("(NULL)"));
  }
  return result;
}

Result D3DObject::SwitchAnimation(int index, double transition) {
  if (!HasAnimation() || index < 0) return Result::Fail;
  mesh::AnimationController& controller = *animation_.controller;
  if (index >= std::ssize(controller.sets())) return Result::InvalidCall;

  const double period = controller.sets()[index].period();
  // Without a current set there is nothing to fade from. A fade is also no longer than the new
  // set: 0.5 seconds into a set of 0.3 become 0.3.
  transition = animation_.current ? std::min(transition, period) : 0;
  mesh::Track& old_track = controller.tracks()[animation_.track];
  animation_.track ^= 1;
  mesh::Track& new_track = controller.tracks()[animation_.track];

  old_track.remove_keys();
  // The old weight is read before the assignment, so a track that was still fading out comes back
  // from where it is instead of jumping.
  new_track = {.set = index, .enabled = true, .weight = transition > 0 ? new_track.weight : 1};
  if (transition > 0) {
    // The stored period is still the old set's here, and is replaced further down.
    FadeOut(old_track, animation_.period, controller.time(), transition);
    new_track.key_weight(1, controller.time(), transition);
  } else {
    Cut(old_track);
  }

  animation_.current = index;
  animation_.period = period;
  animation_.time = 0;
  animation_.track_fires = {};
  animation_.track_fires[animation_.track] = true;
  animation_.changed = true;
  return Result::Ok;
}

Result D3DObject::ResetAnimation() {
  if (!HasAnimation()) return LogIfFailed("D3DObject::ResetAnimation", Result::Fail);
  // The current index and period stay, so a later SetAnimation can still fade from this set.
  animation_.controller->tracks()[animation_.track].enabled = false;
  animation_.track_fires[animation_.track] = false;
  return Result::Ok;
}

double D3DObject::GetAnimationLength(std::optional<std::string_view> name) const {
  const auto found = name ? animation_.indices.find(*name) : animation_.indices.end();
  // The stored period is 0 until a set has been started.
  return found == animation_.indices.end() ? animation_.period : animation_.controller->sets()[found->second].period();
}
