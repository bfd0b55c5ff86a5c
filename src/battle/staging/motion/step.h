#pragma once

#include <memory>
#include <vector>

#include "battle/staging/motion/node.h"
#include "gamedata/grid/cell.h"
#include "platform/math/vector.h"
#include "vlib/node/advancer.h"
#include "vlib/object/suicidable.h"

namespace velmo::battle::motioninf {
struct play_context;
struct step_t;
struct jump_t;
}  // namespace velmo::battle::motioninf

namespace velmo::battle::motion {

/// A record's moment within its motion, and the motion's end.
class animetime_t {
 public:
  explicit animetime_t(const motioninf::play_context& context);

  /// How long a record holds its effect: to the motion's end for a NaN time, else the time; a negative time holds
  /// that much longer than to the end.
  double hold_time(double time) const;

  double start;
  double end;
};

/// Moves a figure to a position in cell units with a height over a time, as a move approaches its destination, and
/// then ends. Not a motion node.
class steper_t : public suicidable_t, public advancer::node_t {
 public:
  steper_t(std::weak_ptr<unit::puppet_t> figure, math::Vector3 target, double duration)
      : figure_(std::move(figure)), target_(target), duration_(duration) {}

  void advance(const core::step_input_t& step) override;

 protected:
  /// The same step outside the advancing check, for a delayed one.
  void move(double seconds);

 private:
  std::weak_ptr<unit::puppet_t> figure_;
  math::Vector3 target_;  ///< Column, row and height.
  double elapsed_ = 0;
  double duration_;
};

/// Starts to move only when its delay has run out.
template <class Base>
class delay_t;

template <>
class delay_t<steper_t> final : public steper_t {
 public:
  delay_t(double delay, std::weak_ptr<unit::puppet_t> figure, math::Vector3 target, double duration)
      : steper_t(std::move(figure), target, duration), delay_(delay) {}

  void advance(const core::step_input_t& step) override;

 private:
  double delay_;
};

/// The user steps forward (or back, for a negative distance) the way it faces and returns to its cell.
class step_t final : public flash_unit_t, public animetime_t {
 public:
  step_t(const motioninf::step_t& record, const motioninf::play_context& context);

  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  const motioninf::step_t& record_;
};

/// The hit targets are pulled towards the user (pushed away, for a negative ratio) and return to their cells.
class jump2_t final : public flash_unit_t, public animetime_t {
 public:
  jump2_t(const motioninf::jump_t& record, const motioninf::play_context& context);

  void act(unit::unit_t& user, const pointer_t& self) override;

 private:
  const motioninf::jump_t& record_;
  std::vector<std::weak_ptr<unit::unit_t>> targets_;
};

/// The figure's own cell at its ground, raised by the unit's hover height, in cell units.
math::Vector3 home_of(const unit::unit_t& unit);

}  // namespace velmo::battle::motion
