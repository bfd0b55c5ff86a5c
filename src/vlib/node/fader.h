#pragma once

#include <functional>
#include <utility>

#include "vlib/node/advancer.h"
#include "vlib/object/suicidable.h"

namespace velmo::core {

/// Moves a value along a straight line in a scene's running time, and tells a setter at the start and after each step.
/// Add it to the scene's advancers and let the scene adopt it: on arrival it drops the setter and ends itself.
template <class Value, class Seconds = double>
class fader_t : public advancer::node_t, public suicidable_t {
 public:
  fader_t(Seconds duration, Value from, Value to, std::function<void(Value)> setter)
      : duration_(duration), from_(from), to_(to), value_(from), setter_(std::move(setter)) {
    setter_(value_);
  }

  /// Sets out anew from the present value.
  void fade_to(Value to, Seconds duration) {
    from_ = value_;
    to_ = to;
    duration_ = duration;
    elapsed_ = 0;
  }

  /// With false it stays when it has arrived, to be sent on later.
  void release_on_arrival(bool release) { releases_ = release; }

  void advance(const step_input_t& step) override {
    if (!step.running || !setter_) return;
    elapsed_ += static_cast<Seconds>(step.advance_dt);
    value_ = arrived() ? to_ : static_cast<Value>(from_ + (to_ - from_) * (elapsed_ / duration_));
    setter_(value_);
    if (!arrived() || !releases_) return;
    setter_ = nullptr;
    suicide();
  }

 private:
  bool arrived() const { return !(elapsed_ < duration_); }

  Seconds duration_;
  Seconds elapsed_ = 0;
  Value from_;
  Value to_;
  Value value_;
  std::function<void(Value)> setter_;
  bool releases_ = true;
};

}  // namespace velmo::core
