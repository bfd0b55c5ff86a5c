#pragma once

#include <functional>
#include <utility>

template <class Signature>
class Hook;

/// A call from a lower floor to a higher one. The lower floor declares it, and app/wiring.cpp fills it in.
/// While it is unset it does nothing and answers zero, false or empty.
template <class Answer, class... Arguments>
class Hook<Answer(Arguments...)> {
 public:
  Hook& operator=(std::function<Answer(Arguments...)> target) {
    target_ = std::move(target);
    return *this;
  }

  explicit operator bool() const { return static_cast<bool>(target_); }

  Answer operator()(Arguments... arguments) const {
    return target_ ? target_(std::forward<Arguments>(arguments)...) : Answer();
  }

 private:
  std::function<Answer(Arguments...)> target_;
};
