#pragma once

#include <memory>

#include "battle/staging/motion/node.h"
#include "gamedata/grid/cell.h"
#include "platform/math/vector.h"

namespace velmo::puppet {
class puppet3d_t;
}

namespace velmo::battle::motion {

/// The overshoot, in seconds, of the step that ended last when it was not the last of its path. The next step starts
/// that far in, so that the steps of one path run on without a pause.
inline double move_carry = 0;

/// One step of a path to a neighbouring cell, at five cells a second. The figure faces the way it goes; after the last
/// step the unit takes its cell and facing from the figure.
class move_t : public awhile_unit_t {
 public:
  move_t(unit::unit_t& user, grid::grid_i destination, bool last);

  bool begin(unit::unit_t& user, const pointer_t& self) override;
  void update(unit::unit_t& user, const core::step_input_t& step) override;

 protected:
  /// The new `elapsed` after a step of so many seconds.
  virtual double scale_time(double seconds) { return elapsed_ + seconds; }
  /// Starts the move's animation.
  virtual void prepare(unit::unit_t& user, puppet::puppet3d_t& figure) = 0;
  /// Puts the figure where it belongs at `elapsed`.
  virtual void place(unit::unit_t& user, puppet::puppet3d_t& figure, double previous, bool running) = 0;

  /// The figure's position in cell units moved its share of the way to the destination.
  grid::grid_f approach_destination(const puppet::puppet3d_t& figure, double previous, bool running) const;
  /// Plays an animation on the user's figure and keeps it playing while `anime_` holds it.
  void play(unit::unit_t& user, const char* name);
  /// Lets the animation go at the battle's next step, so that the next one can take over without a gap.
  void release_anime();

  grid::grid_f destination_;
  std::shared_ptr<void> anime_;
  double elapsed_ = 0;
  double duration_ = 0;
  bool last_;
};

/// A step on level ground, with "RUN".
class walk_t final : public move_t {
 public:
  using move_t::move_t;

 protected:
  void prepare(unit::unit_t& user, puppet::puppet3d_t& figure) override;
  void place(unit::unit_t& user, puppet::puppet3d_t& figure, double previous, bool running) override;
};

/// A jump up or down a ledge: an arc over the higher side of the border for three quarters of the step, slowed by the
/// height of the climb, then a landing and a run.
class jump_t final : public move_t {
 public:
  using move_t::move_t;

 protected:
  double scale_time(double seconds) override;
  void prepare(unit::unit_t& user, puppet::puppet3d_t& figure) override;
  void place(unit::unit_t& user, puppet::puppet3d_t& figure, double previous, bool running) override;

 private:
  double stretch_ = 1;
  float arc_a_ = 0, arc_b_ = 0, arc_c_ = 0;
  float arc_shift_ = 0;
  bool airborne_ = false;
};

/// A run down a slope, which turns into a fall where the ground drops away under the figure.
class drop_t final : public move_t {
 public:
  /// A fall from where the ground dropped away towards the destination, or to a point short of it.
  struct data_t {
    data_t(math::Vector3 start, math::Vector3 destination, bool land_on_destination);

    math::Vector3 apex;  ///< Where the arc ends.
    float run;           ///< Horizontally from the start to `apex`.
    float rise;          ///< `apex.y` less the start's height.
    float progress = 0;
    bool passed = false;
    bool lands;   ///< The fall ends on the destination itself.
    double slow;  ///< Time runs this many times slower while falling; at least 1.
  };

  drop_t(unit::unit_t& user, grid::grid_i destination, bool last);

 protected:
  double scale_time(double seconds) override;
  void prepare(unit::unit_t& user, puppet::puppet3d_t& figure) override;
  void place(unit::unit_t& user, puppet::puppet3d_t& figure, double previous, bool running) override;

 private:
  void start_fall(unit::unit_t& user, const puppet::puppet3d_t& figure);
  /// The height of the figure while it falls at a point; ends the fall where the ground comes up to meet it.
  float fall_height(unit::unit_t& user, math::Vector3 point);

  std::shared_ptr<data_t> fall_;
  bool land_at_end_;
};

}  // namespace velmo::battle::motion
