#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "field/collision/body.h"
#include "field/puppet/bt_puppet.h"
#include "field/puppet/puppet_leaves.h"
#include "gamedata/grid/cell.h"
#include "gamedata/tables/units.h"
#include "platform/math/vector.h"
#include "vlib/node/renderer.h"
#include "vlib/object/pre_shared.h"

namespace velmo::battle {
class system_t;
namespace motion {
class container_t;
}
}  // namespace velmo::battle

namespace velmo::battle::unit {

class unit_t;

/// The ground decal under a unit, which follows its model over the walk collision.
struct ground_decal_t {
  enum class routine_t { soft, plain };

  SCollisionBody body;
  math::Vector3 last_placed{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::quiet_NaN()};
  routine_t routine = routine_t::soft;
  uint32_t colour = 0;  ///< ARGB.
  double last_alpha = 0;
};

/// A unit's body on the map: its model (a sprite or an articulated puppet), its motion queue and its ground decal.
/// It answers where the unit is and faces, and lends brightness and fade factors. Without a model every query gives
/// -1, NaN vectors or handles with nothing behind them. The unit owns it; the renderer list holds it weakly.
class puppet_t : public renderer::node_t, public pre_shared::has_shared_from_this<puppet_t> {
 public:
  puppet_t(std::weak_ptr<puppet_t> self, system_t& system, unit_t& unit, const bt_unit_t* appearance,
           grid::grid_i start, int32_t direction);
  ~puppet_t() override;

  void render(const renderer::capture_t& capture) override;
  void render_pass(const renderer::pass_context_t& pass) override;

  /// NaN without a model.
  math::Vector3 position() const;
  /// (column, row, height) in cell units; NaN without a model.
  math::Vector3 grid_position() const;
  /// 0 north to 3 west; -1 without a model.
  int32_t direction() const;
  /// The feet and the point that shows at the top of the figure on screen. Only with a model.
  std::pair<math::Vector3, math::Vector3> project_hud() const;
  /// 0 the feet, 1 the head, NaN the ground under the model.
  math::Vector3 point_at(float t) const;
  /// Puts the pose, upper-cased, in force on the model while the handle lives. Without a model, a handle with nothing
  /// behind it.
  [[nodiscard]] std::shared_ptr<void> play_motion(const basic_string_t& name, bool jitter = false);
  /// With no model: no flags, the smallest positive length and no hits.
  const puppet::timing_t& motion_length(const basic_string_t& name) const;
  const puppet::timing_t& motion_timing(const basic_string_t& name) const { return motion_length(name); }
  /// A copy of the model in the battle; empty without a model.
  std::shared_ptr<puppet::puppet3d_t> clone_model() const;
  /// The model shows the smallest factor alive.
  [[nodiscard]] std::shared_ptr<float> hold_brightness(float brightness);
  [[nodiscard]] std::shared_ptr<double> hold_fade(double alpha);

  motion::container_t* motions() const { return motions_; }
  const std::shared_ptr<puppet::puppet3d_t>& model() const { return model_; }
  const ground_decal_t& decal() const { return decal_; }

  /// Fades that outlive the motions that made them, so that a fallen unit stays invisible.
  std::vector<std::shared_ptr<double>> kept_alphas;

 private:
  void create_model(grid::grid_i start, int32_t direction);
  void update_decal();

  std::shared_ptr<motion::container_t> motions_holder_;
  motion::container_t* motions_;
  system_t* system_;
  const bt_unit_t* appearance_;
  unit_t* unit_;
  uint32_t value_ = 0;
  std::shared_ptr<puppet::puppet3d_t> model_;
  ground_decal_t decal_;
};

}  // namespace velmo::battle::unit
