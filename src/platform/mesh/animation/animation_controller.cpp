#include "platform/mesh/animation/animation_controller.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace mesh {

AnimationController::AnimationController(std::vector<AnimationSet> sets) : sets_(std::move(sets)) {
  std::map<std::string_view, size_t> index_by_frame;
  for (const AnimationSet& set : sets_) {
    std::vector<size_t>& indices = output_indices_.emplace_back();
    for (const FrameKeys& keys : set.frames()) {
      const auto [entry, is_new] = index_by_frame.emplace(keys.frame, outputs_.size());
      if (is_new) outputs_.push_back({keys.frame});
      indices.push_back(entry->second);
    }
  }
  if (!sets_.empty()) {
    tracks_[0].set = 0;
    tracks_[0].enabled = true;
  }
}

void AnimationController::bind(const FrameFinder& find) {
  for (Output& output : outputs_) {
    output.matrix = find(output.frame);
    if (output.matrix && !output.rest) output.rest = decompose(*output.matrix);
  }
}

void AnimationController::reset_time() {
  for (Track& track : tracks_) {
    if (track.ramp) track.ramp->start -= time_;
    if (track.disable_time) *track.disable_time -= time_;
  }
  time_ = 0;
}

void AnimationController::advance(double seconds, const CallbackHandler& handler) {
  if (!(seconds > 0)) seconds = 0;
  time_ += seconds;

  struct Report {
    size_t track;
    const AnimationSet* set;
    CallbackKey key;
  };
  std::vector<Report> reports;
  for (size_t index = 0; index < track_count; ++index) {
    Track& track = tracks_[index];
    if (track.enabled && track.set) {
      const AnimationSet& set = sets_[*track.set];
      const double from = std::exchange(track.position, track.position + seconds * track.speed);
      for (const PassedKey& passed : set.keys_between(from, track.position))
        reports.push_back({index, &set, passed.key});
    }
    apply_keys(track);
  }

  pose();
  if (!handler) return;
  for (const Report& report : reports) handler(report.track, *report.set, report.key);
}

void AnimationController::apply_keys(Track& track) const {
  if (track.ramp && time_ >= track.ramp->start) {
    const auto [start, duration, from, to] = *track.ramp;
    const bool over = time_ >= start + duration;
    track.weight = over ? to : std::lerp(from, to, static_cast<float>((time_ - start) / duration));
    if (over) track.ramp.reset();
  }
  if (track.disable_time && time_ >= *track.disable_time) {
    track.enabled = false;
    track.disable_time.reset();
  }
}

void AnimationController::pose() {
  for (const Track& track : tracks_) {
    if (track.enabled && track.set && track.weight > 0) mix_in(track);
  }
  for (Output& output : outputs_) {
    if (std::exchange(output.weight, 0.0f) > 0) *output.matrix = to_matrix(output.mixed);
  }
}

void AnimationController::mix_in(const Track& track) {
  const AnimationSet& set = sets_[*track.set];
  const double tick = set.tick_at(track.position);
  for (size_t i = 0; i < set.frames().size(); ++i) {
    Output& output = outputs_[output_indices_[*track.set][i]];
    if (!output.matrix) continue;
    const math::Transformation pose = set.frames()[i].sample(tick, *output.rest);
    output.mixed = output.weight > 0 ? mix(output.mixed, pose, track.weight / (output.weight + track.weight)) : pose;
    output.weight += track.weight;
  }
}

}  // namespace mesh
