#pragma once

#include <limits>
#include <memory>

#include "field/puppet/puppet.h"
#include "platform/math/bounds.h"
#include "platform/math/vector.h"
#include "vlib/node/advancer.h"
#include "vlib/node/linear.h"

namespace velmo::renderer {
class container_t;
}

namespace velmo::puppet {

/// Where a puppet registers: the scene's advancers and its renderer container.
struct owner_t {
  linear::simplex::container_t<advancer::node_t>& advancers;
  renderer::container_t& renderers;
};

/// The variant of an animation that the camera sees, and whether to mirror it.
struct direction_t {
  int index = -1;  ///< -1: the animation itself.
  bool mirror = false;
};

/// Mode 2 has the variants 1 and 3, mode 3 the variants 0 to 4; mirrored they cover the other side.
direction_t choose_direction(int mode, float screen_angle);

/// A puppet placed in the field, which faces the camera and picks its directional variants.
class puppet3d_t : public virtual puppet_t {
 public:
  explicit puppet3d_t(math::Vector2 scale);

  /// The same model in the same place, registered with the owner; empty when the model fails.
  virtual std::shared_ptr<puppet3d_t> clone(const owner_t& owner) = 0;

  void set_shortening(float distance) override { shortening_ = distance; }
  void advance(const core::step_input_t& frame) override;
  bool play_source(const basic_string_t& name, bool jitter) override;
  directional_info_t directional_info(const basic_string_t& name) override;
  bool can_play(const basic_string_t& name) override;

  void set_position(math::Vector3 position);
  void set_offset(math::Vector3 offset);
  void set_yaw(float yaw);
  void set_rotation(float rotation);
  void set_pivot_ratio(float ratio);
  void set_scale(math::Vector2 scale);

  math::Vector3 position() const { return position_; }
  math::Vector3 offset() const { return offset_; }
  float yaw() const { return yaw_; }
  float shortening() const { return shortening_; }
  int direction_mode() const { return direction_mode_; }
  int direction_index() const { return direction_index_; }
  bool mirrored() const { return mirror_; }
  float screen_angle() const { return screen_angle_; }

  /// While the second lives and the screen angle is known, the angle is kept.
  std::weak_ptr<void> first_reference, second_reference;

  /// Gives a clone this puppet's place, facing and view of the camera.
  void copy_placement_to(puppet3d_t& clone) const;

  /// Where the puppet is drawn, moved towards the eye by the shortening, and the scale that keeps its size there.
  struct drawn_t {
    math::Vector3 position;
    math::Vector2 scale;
  };
  drawn_t drawn_placement() const;

  /// The sphere around the figure in the world, as it was last drawn.
  virtual math::Sphere bounding_sphere() const = 0;

 protected:
  /// Recomputed from the camera of the frame before.
  float compute_screen_angle() const;
  /// The variant of the animation that the camera sees, with the mirror that goes with it.
  animation_handle_t take_variant(const basic_string_t& name);
  bool play_variant(const basic_string_t& name, bool jitter, bool watch_end);
  /// A wait holds the last frame of the animation before it. Seen from another side, that side's variant shows its
  /// last frame at once, and the wait keeps its own time.
  bool holds_last_frame();

  int direction_mode_ = 0;  ///< 0 until first asked.
  float screen_angle_ = std::numeric_limits<float>::quiet_NaN();
  float last_screen_angle_ = std::numeric_limits<float>::quiet_NaN();
  int direction_index_ = -1;
  basic_string_t last_asked_;
  math::Vector3 position_;
  math::Vector3 offset_;
  math::Vector2 scale_;
  float rotation_ = 0;
  float yaw_ = 0;
  math::Vector3 copied_;  ///< Kept for whoever sets them; a clone copies them.
  math::Vector2 creation_scale_;
  float shortening_ = 0;
  float pivot_ratio_ = 0;
  bool mirror_ = false;
  bool transform_changed_ = true;
};

}  // namespace velmo::puppet
