/*
 * Drives a sprite or an articulated model on behalf of the motion player in `puppet_t`. Starting
 * an animation stores its handle, so that the player can repeat it, and may hook the model's end
 * report, which passes the surplus time to `on_animation_end`. Each `step` first lets the player
 * account for the time and moves the model only if the player did not hand that time on to another
 * sub-step. Between steps the model is kept from running by itself. A model that could not be
 * created leaves a null pointer, which the methods test for.
 */
#include "field/puppet/holders.h"

#include <cmath>
#include <limits>

#include "vlib/random/shared_random.h"

namespace velmo::puppet {
namespace {

// Keeps the length of an animation with a valid frame rate above zero, even if it has no frames.
constexpr double smallest_length = 2.2250738585072014e-308;
constexpr double least_jitter_speed = 0.8;
constexpr double jitter_speed_range = 0.4;

/// Idle units do not animate in step.
double speed_for(bool jitter) {
  // A draw of 0.5 gives speed 1.0, and a draw of 0 gives 0.8.
  return jitter ? least_jitter_speed + jitter_speed_range * shared_random().unit() : 1.0;
}

double or_zero(double value) { return std::isnan(value) ? 0 : value; }

}  // namespace

// `puppet_t` is a virtual base and so is built before this class, which makes `model_name` ready
// for use here.
sprite_holder_t::sprite_holder_t() : sprite_(ISprite::Create(model_name)) {
  if (sprite_) sprite_->filter = gfx::Filter::Linear;
}

sprite_holder_t::~sprite_holder_t() = default;

bool sprite_holder_t::play_animation(const animation_handle_t& animation, bool jitter, bool watch_end) {
  // Stored as unwatched first; `watching_end_` becomes true only after the sprite has started and
  // its end handler is in place.
  remember_playing(animation, jitter, false);
  if (!sprite_) return false;
  // Looping is switched off so that the animation reaches an end; repeats come from the player,
  // which starts it again.
  const uint32_t flags = (sprite_->flags & ~sprite_flag::looping) | sprite_flag::upright | sprite_flag::playing;
  if (!sprite_->Play(animation.sprite, flags)) {
    watching_end_ = false;
    return false;
  }
  // A step of no time while the playing flag is set; the flag is then taken away, and `step` lends
  // it back just for the updates that should count.
  sprite_->Update(0);
  sprite_->flags &= ~sprite_flag::playing;
  sprite_->rate = static_cast<float>(speed_for(jitter));
  if (watch_end) {
    // The handler may hold a plain `this` because the sprite belongs to this puppet.
    sprite_->onEnd = [this](ISprite&, double left_over) {
      on_animation_end(left_over);
      return true;
    };
    watching_end_ = true;
  }
  return true;
}

void sprite_holder_t::unwatch_animation() {
  watching_end_ = false;
  if (!sprite_) return;
  sprite_->onEnd = nullptr;
  sprite_->flags &= ~sprite_flag::playing;
}

double sprite_holder_t::animation_time() const { return sprite_ ? sprite_->elapsed : 0; }

bool sprite_holder_t::play_animation_end(const animation_handle_t& animation, bool jitter) {
  remember_playing(animation, jitter, false);
  if (!sprite_) return false;
  sprite_->onEnd = nullptr;
  // Started without playing, a sprite shows nothing yet; one step beyond its length then runs through its lists
  // without their sounds, and a sprite that does not loop stops on its last frame.
  const uint32_t flags = sprite_->flags & ~(sprite_flag::looping | sprite_flag::playing);
  if (!sprite_->Play(animation.sprite, flags | sprite_flag::upright)) return false;
  sprite_->flags |= sprite_flag::playing;
  sprite_->Update(sprite_->GetAnimationLength() + 1);
  if (sprite_) sprite_->flags &= ~sprite_flag::playing;
  return true;
}

animation_handle_t sprite_holder_t::find_animation(std::string_view name) const {
  return {.sprite = sprite_ ? sprite_->FindAnimation(name) : -1};
}

animation_info_t sprite_holder_t::animation_info(std::string_view name) const {
  const int index = sprite_ ? sprite_->FindAnimation(name) : -1;
  if (index < 0) return {};
  const SpriteAnimation& animation = sprite_->GetData()->animations[index];
  // The factor turns thousandths into seconds: a duration of 1500 gives 1.5.
  return {.length = or_zero(animation.duration * 0.001), .still = animation.frameCount < 2, .valid = true};
}

bool sprite_holder_t::has_animation(std::string_view name) const {
  return sprite_ && sprite_->FindAnimation(name) >= 0;
}

bool sprite_holder_t::step(const core::step_input_t& sub) {
  // When the base returns false, the time left over has gone to `carried_` and the next sub-step
  // brings it, so updating the sprite now would count it twice.
  if (!puppet_t::step(sub) || !sprite_) return false;
  // Only a sprite that plays reports its end.
  if (sub.running && watching_end_) sprite_->flags |= sprite_flag::playing;
  sprite_->Update(sub.dt);
  if (sprite_) sprite_->flags &= ~sprite_flag::playing;
  return true;
}

articulated_holder_t::articulated_holder_t() : model_(articulated::CArticulated::Create(model_name)) {}

articulated_holder_t::~articulated_holder_t() = default;

bool articulated_holder_t::play_animation(const animation_handle_t& animation, bool jitter, bool watch_end) {
  if (!model_) return false;
  // The old handler goes first, so that replacing the animation cannot report the end of the
  // previous one.
  model_->SetAnimationEnd(nullptr);
  // Every way out below must set this back to false.
  model_->SetInsidePuppetCall(true);
  remember_playing(animation, jitter, false);
  if (!model_->SetAnimation(animation.articulated, 0, false)) {
    model_->SetPlaying(false);
    model_->SetInsidePuppetCall(false);
    return false;
  }
  const double speed = speed_for(jitter);
  // This also brings the speed back to 1.0 when an animation without jitter follows one with it.
  if (model_->Speed() != speed) model_->SetSpeed(speed);
  if (watch_end) {
    model_->SetAnimationEnd(
        [this](const std::shared_ptr<articulated::CArticulated>&, double overshoot) { on_animation_end(overshoot); });
    watching_end_ = true;
  }
  model_->SetInsidePuppetCall(false);
  return true;
}

void articulated_holder_t::unwatch_animation() {
  watching_end_ = false;
  // The model's own playing state is left alone: with `watching_end_` false, `step` no longer lets
  // it advance.
  if (model_) model_->SetAnimationEnd(nullptr);
}

double articulated_holder_t::animation_time() const { return model_ ? model_->CurrentTime() : 0; }

bool articulated_holder_t::play_animation_end(const animation_handle_t& animation, bool jitter) {
  remember_playing(animation, jitter, false);
  if (!model_) return false;
  model_->SetAnimationEnd(nullptr);
  // Started beyond its end, an animation that does not loop stands on its last frame and stops.
  return model_->SetAnimation(animation.articulated, std::numeric_limits<double>::max(), false);
}

animation_handle_t articulated_holder_t::find_animation(std::string_view name) const {
  return {.articulated = model_ ? model_->FindAnimation(name) : articulated::animation_ref_t{}};
}

animation_info_t articulated_holder_t::animation_info(std::string_view name) const {
  const articulated::animation_ref_t animation = model_ ? model_->FindAnimation(name) : articulated::animation_ref_t{};
  if (!animation) return {};
  const int frames = model_->FrameCount(animation);
  // 30 frames at 60 per second give 0.5. No frames at a rate of 0 give NaN, which passes through
  // `std::max` here and becomes 0 in the result.
  const double length = std::max(static_cast<double>(frames) / model_->Fps(animation), smallest_length);
  return {.length = or_zero(length), .still = frames < 2, .valid = true};
}

bool articulated_holder_t::has_animation(std::string_view name) const { return model_ && model_->HasAnimation(name); }

bool articulated_holder_t::step(const core::step_input_t& sub) {
  if (!puppet_t::step(sub) || !model_) return false;
  // The model holds its pose unless the puppet watches an animation.
  model_->SetInsidePuppetCall(sub.running && watching_end_);
  model_->Update(sub.dt);
  model_->SetInsidePuppetCall(false);
  return true;
}

}  // namespace velmo::puppet
