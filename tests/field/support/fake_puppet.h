/*
 * Stands in for a puppet with a real model, so that tests can drive animations by time alone and
 * read back what was played. Names are looked up in a list given at construction, and the index
 * found there serves as the animation handle's sprite. Starting an animation sets the clock to
 * zero, stepping moves it on, and passing the length calls the puppet's own end handler, which may
 * start the next one.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field/puppet/puppet.h"

struct Animation {
  std::string name;
  double length;
  int frames;
};

/// A model whose animations only take time, and which writes down what it plays. Like the real models, it moves on
/// only while its puppet watches the end of the animation.
template <class Puppet>
class FakeModel : public Puppet {
 public:
  template <class... PuppetArguments>
  explicit FakeModel(std::vector<Animation> animations, PuppetArguments&&... arguments)
      : Puppet(std::forward<PuppetArguments>(arguments)...), animations_(std::move(animations)) {}

  bool has_model() const override { return true; }

  bool play_animation(const velmo::puppet::animation_handle_t& animation, bool jitter, bool watch_end) override {
    // The request is remembered even when the handle is invalid. A negative sprite then leaves the
    // current animation, its clock and the list of played names as they were.
    this->remember_playing(animation, jitter, watch_end);
    if (animation.sprite < 0) return false;
    playing_ = animation.sprite;
    time_ = 0;
    played.push_back(animations_[playing_].name);
    return true;
  }

  bool play_animation_end(const velmo::puppet::animation_handle_t& animation, bool jitter) override {
    if (!play_animation(animation, jitter, false)) return false;
    // The clock is set after the start, which has just put it back to 0.
    time_ = animations_[playing_].length;
    return true;
  }

  void unwatch_animation() override { this->watching_end_ = false; }
  double animation_time() const override { return time_; }

  velmo::puppet::animation_handle_t find_animation(std::string_view name) const override {
    const auto found = std::ranges::find(animations_, name, &Animation::name);
    // A missing name gives -1, the value that play_animation refuses; of two animations with the
    // same name the first is found.
    return {.sprite = found == animations_.end() ? -1 : static_cast<int>(found - animations_.begin())};
  }

  velmo::puppet::animation_info_t animation_info(std::string_view name) const override {
    const velmo::puppet::animation_handle_t found = find_animation(name);
    if (!found) return {};
    const Animation& animation = animations_[found.sprite];
    return {.length = animation.length, .still = animation.frames < 2, .valid = true};
  }

  bool has_animation(std::string_view name) const override { return static_cast<bool>(find_animation(name)); }

  bool step(const velmo::core::step_input_t& sub) override {
    // Calls the step of puppet_t itself, so a step that Puppet overrides is passed over.
    if (!velmo::puppet::puppet_t::step(sub)) return false;
    if (sub.running && this->watching_end_) {
      time_ += sub.dt;
      const double length = animations_[playing_].length;
      // The handler gets the time left over: an animation of 0.5 s stepped by 0.6 s reports 0.1.
      // The length is read beforehand, as the handler may start another animation and so change
      // playing_ and time_.
      if (time_ >= length) this->on_animation_end(time_ - length);
    }
    return true;
  }

  void Run(double seconds) { this->advance({.dt = seconds, .advance_dt = seconds, .running = true}); }

  std::vector<std::string> played;

 private:
  std::vector<Animation> animations_;
  int playing_ = 0;
  double time_ = 0;
};

/// A puppet of the fake model that plays every animation as it is named, from one side.
class FakePuppet final : public FakeModel<velmo::puppet::puppet_t>, public std::enable_shared_from_this<FakePuppet> {
 public:
  explicit FakePuppet(std::vector<Animation> animations) : FakeModel(std::move(animations), 'S', "fake") {}

  std::shared_ptr<passive_t::source_t> push_passive(velmo::basic_string_t name, bool jitter) override {
    // shared_from_this needs a shared_ptr that already owns this puppet, so tests must create it
    // with make_shared or the like.
    return make_passive(shared_from_this(), std::move(name), jitter);
  }

  bool play_source(const velmo::basic_string_t& name, bool jitter) override {
    return play_animation(find_animation(name), jitter, true);
  }

  velmo::puppet::directional_info_t directional_info(const velmo::basic_string_t& name) override {
    velmo::puppet::directional_info_t info;
    // Only the base part is filled from the list; the mode is 1 for unknown names too.
    static_cast<velmo::puppet::animation_info_t&>(info) = animation_info(name);
    info.mode = 1;
    return info;
  }

  bool can_play(const velmo::basic_string_t& name) override { return has_animation(name); }
};
