#pragma once

#include "effect/particle/billboard.h"
#include "effect/track/interpolators.h"
#include "platform/math/vector.h"

namespace efEffect {

/// The verbs that particles and models share. Each sets one thing and hands the builder on. A builder is a pointer: it
/// is good until the effects are next updated or drawn, and `->` reaches whatever has no verb.
template <class Builder, class Subject>
class Verbs {
 public:
  Subject* operator->() const { return subject_; }
  Subject& operator*() const { return *subject_; }

  // How it starts

  Builder at(math::Vector3 position) const { return start(&Start::pos, position); }
  Builder rotation(float radians) const { return start(&Start::rot, radians); }
  Builder uv(UvRect part) const { return start(&Start::uv, part); }

  /// It is not seen until then. A negative delay starts it part-way.
  Builder delay(double seconds) const { return set(&Subject::time, -seconds); }

  Builder depth_test(bool on) const { return set(&Subject::zEnable, on); }
  /// Nothing in the scene hides it.
  Builder on_top() const { return depth_test(false); }

  // Its path, one of these. Those that end in `_by` count from the start, so they follow `at`.

  Builder move_to(math::Vector3 end, Ease ease = EaseLinear) const { return path({LerpVec3, ease, end}); }
  Builder move_by(math::Vector3 way, Ease ease = EaseLinear) const { return move_to(subject_->init.pos + way, ease); }

  /// In units a second.
  Builder drift(math::Vector3 velocity, Ease ease = EaseLinear) const { return path({MoveVec3, ease, velocity}); }

  Builder thrown(math::Vector3 velocity, math::Vector3 acceleration, Ease ease = EaseLinear) const {
    return path({BallisticVec3, ease, velocity, acceleration});
  }

  /// The same with its lifetime as the unit of time, so that it ends at `way` and half of `pull`.
  Builder tossed(math::Vector3 way, math::Vector3 pull) const {
    const auto seconds = static_cast<float>(subject_->lifetime);
    return thrown(way / seconds, pull / (seconds * seconds));
  }

  Builder path(const Vec3Track& track) const { return set(&Subject::posTrack, track); }

  // Its rotation, one of these

  Builder turn_to(float radians, Ease ease = EaseLinear) const {
    return set(&Subject::rotTrack, FloatTrack{LerpFloat, ease, radians});
  }
  Builder turn_by(float radians, Ease ease = EaseLinear) const { return turn_to(subject_->init.rot + radians, ease); }
  Builder spin(float radians_a_second) const {
    return set(&Subject::rotTrack, FloatTrack{MoveFloat, EaseLinear, radians_a_second});
  }

  // Its part of the texture, one of these

  Builder uv_to(UvRect end, Ease ease = EaseLinear) const {
    return set(&Subject::uvTrack, Vec4Track{LerpVec4, ease, end});
  }
  /// In textures a second.
  Builder scroll(float u, float v) const {
    return set(&Subject::uvTrack, Vec4Track{MoveVec4, EaseLinear, {u, v, u, v}});
  }

  // Its alpha, one of these

  /// In until `risen` of its lifetime has passed, and out from `falling` on.
  Builder fade(float risen = 0, float falling = 0.7f, Ease ease = EaseLinear) const {
    return set(&Subject::alphaTrack, FloatTrack{FadeProfile, ease, risen, falling});
  }
  /// 1 is opaque for a particle, and its start alphas for a model. With a curve of bumps it twinkles.
  Builder alpha_to(float alpha, Ease ease = EaseLinear) const {
    return set(&Subject::alphaTrack, FloatTrack{LerpFloat, ease, alpha});
  }

 protected:
  using Start = decltype(Subject::init);

  explicit Verbs(Subject& subject) : subject_(&subject) {}

  Builder self() const { return static_cast<const Builder&>(*this); }

  template <class Owner, class T>
  Builder set(T Owner::*member, const T& value) const {
    subject_->*member = value;
    return self();
  }

  template <class T>
  Builder start(T Start::*member, const T& value) const {
    subject_->init.*member = subject_->cur.*member = value;
    return self();
  }

 private:
  Subject* subject_;
};

}  // namespace efEffect
