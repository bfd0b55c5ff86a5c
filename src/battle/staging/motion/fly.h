#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battle/staging/motion/node.h"
#include "gamedata/grid/cell.h"

namespace velmo::battle::motion {

/// A flight along a whole path at five cells a second, at the upper outline of the ground below, lifted by half the
/// unit's hover height and by all of it at both ends.
class fly_t final : public awhile_unit_t {
 public:
  /// One straight piece of the flight's height over the path parameter.
  struct segment_t {
    double start;
    float start_height;
    double end;
    float end_height;
  };
  /// By the parameter where each segment ends.
  using profile_t = std::map<double, segment_t>;

  fly_t(unit::unit_t& user, std::vector<grid::grid_i> path);

  bool begin(unit::unit_t& user, const pointer_t& self) override;
  void update(unit::unit_t& user, const core::step_input_t& step) override;

  const profile_t& profile() const { return profile_; }

 private:
  /// The point of the path at parameter t in cell units, and the direction of its piece in the world.
  struct path_point_t {
    grid::grid_f position;
    float heading;
  };
  path_point_t path_point(double t) const;
  float profile_height(double t) const;
  void build_profile(float hover);
  void finish(unit::unit_t& user);

  std::vector<grid::grid_i> path_;
  std::shared_ptr<void> anime_;
  int32_t segments_ = 0;
  double duration_ = 0;
  double elapsed_ = 0;
  profile_t profile_;
};

}  // namespace velmo::battle::motion
