#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "device/graphics/state/monochrome.h"
#include "field/puppet/holders.h"
#include "field/puppet/puppet3d.h"
#include "platform/math/rect.h"
#include "vlib/node/advancer.h"
#include "vlib/node/renderer.h"

namespace velmo::puppet {

/// What the two kinds of puppet share as nodes of the field: the frame's projection, order, alpha and grey.
struct display_state_t {
  math::Vector3 projected;
  bool projection_changed = true;
  int32_t order_key = 0;
  uint8_t alpha_byte = 255;
  bool visible = false;
  std::shared_ptr<graphic::monochrome_t> grey;

  /// Makes, adjusts or drops the grey effect for this frame's intensity.
  void update_grey(float intensity);
};

/// What creation takes; a clone passes on the same.
struct creation_t {
  basic_string_t model_name;
  basic_string_t passive = "STAND";
  bool jitter = true;
  int32_t advancer_order = 1;
  math::Vector2 scale{1, 1};
};

/// What the two kinds of puppet share as leaves of the field: made from a creation, registered with the owner's
/// advancers and drawers, cloned from the same creation, advanced as puppets. `Holder` holds the model; each kind draws
/// it in its own way.
template <class Self, class Holder>
class leaf_puppet3d_t : public puppet3d_t,
                        public Holder,
                        public advancer::node_t,
                        public renderer::node_t,
                        public std::enable_shared_from_this<Self> {
 public:
  /// Registered with the owner; empty when the model cannot be loaded.
  static std::shared_ptr<Self> create(const owner_t& owner, const creation_t& creation);

  std::shared_ptr<puppet3d_t> clone(const owner_t& owner) override;
  std::shared_ptr<passive_t::source_t> push_passive(basic_string_t name, bool jitter) override;
  void advance(const core::step_input_t& frame) override { puppet3d_t::advance(frame); }

  const display_state_t& display() const { return display_; }

 protected:
  explicit leaf_puppet3d_t(const creation_t& creation) : puppet3d_t(creation.scale), creation_(creation) {}

  /// The first steps of a frame that both kinds take. False when the puppet is not drawn in this frame.
  bool begin_frame(const renderer::capture_t& capture, const drawn_t& drawn);

  creation_t creation_;
  display_state_t display_;
};

class sprite_puppet3d_t final : public leaf_puppet3d_t<sprite_puppet3d_t, sprite_holder_t> {
 public:
  explicit sprite_puppet3d_t(const creation_t& creation);

  void render(const renderer::capture_t& capture) override;
  void render_pass(const renderer::pass_context_t& pass) override;
  math::Sphere bounding_sphere() const override;

 private:
  void draw_kind(uint32_t kind);
};

class articulated_puppet3d_t final : public leaf_puppet3d_t<articulated_puppet3d_t, articulated_holder_t> {
 public:
  explicit articulated_puppet3d_t(const creation_t& creation);

  void render(const renderer::capture_t& capture) override;
  void render_pass(const renderer::pass_context_t& pass) override;

  const math::Rect& screen_rect() const { return screen_rect_; }
  /// Around the screen rectangle of its last frame, carried back onto the plane through its place that faces the eye.
  math::Sphere bounding_sphere() const override;

 private:
  void draw_blends(std::span<const articulated::Blend> blends, int alpha_reference);

  math::Rect screen_rect_;
};

extern template class leaf_puppet3d_t<sprite_puppet3d_t, sprite_holder_t>;
extern template class leaf_puppet3d_t<articulated_puppet3d_t, articulated_holder_t>;

/// The puppet of a battle unit: articulated for a negative character number, of sprites otherwise, both named
/// "unit\\ch%03d" by the number's absolute value, idling in "STAND". Empty when the model cannot be loaded.
std::shared_ptr<puppet3d_t> make_unit_puppet(const owner_t& owner, int character, float scale);

}  // namespace velmo::puppet
