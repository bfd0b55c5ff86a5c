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

class sprite_puppet3d_t final : public puppet3d_t,
                                public sprite_holder_t,
                                public advancer::node_t,
                                public renderer::node_t,
                                public std::enable_shared_from_this<sprite_puppet3d_t> {
 public:
  /// Registered with the owner; empty when the sprite cannot be loaded.
  static std::shared_ptr<sprite_puppet3d_t> create(const owner_t& owner, const creation_t& creation);

  explicit sprite_puppet3d_t(const creation_t& creation);

  std::shared_ptr<puppet3d_t> clone(const owner_t& owner) override;
  std::shared_ptr<passive_t::source_t> push_passive(basic_string_t name, bool jitter) override;
  void advance(const core::step_input_t& frame) override { puppet3d_t::advance(frame); }
  void render(const renderer::capture_t& capture) override;
  void render_pass(const renderer::pass_context_t& pass) override;

  const display_state_t& display() const { return display_; }

 private:
  void draw_kind(uint32_t kind);

  creation_t creation_;
  display_state_t display_;
};

class articulated_puppet3d_t final : public puppet3d_t,
                                     public articulated_holder_t,
                                     public advancer::node_t,
                                     public renderer::node_t,
                                     public std::enable_shared_from_this<articulated_puppet3d_t> {
 public:
  static std::shared_ptr<articulated_puppet3d_t> create(const owner_t& owner, const creation_t& creation);

  explicit articulated_puppet3d_t(const creation_t& creation);

  std::shared_ptr<puppet3d_t> clone(const owner_t& owner) override;
  std::shared_ptr<passive_t::source_t> push_passive(basic_string_t name, bool jitter) override;
  void advance(const core::step_input_t& frame) override { puppet3d_t::advance(frame); }
  void render(const renderer::capture_t& capture) override;
  void render_pass(const renderer::pass_context_t& pass) override;

  const display_state_t& display() const { return display_; }
  const math::Rect& screen_rect() const { return screen_rect_; }

 private:
  void draw_blends(std::span<const articulated::Blend> blends, int alpha_reference);

  creation_t creation_;
  display_state_t display_;
  math::Rect screen_rect_;
};

/// The puppet of a battle unit: articulated for a negative character number, of sprites otherwise, both named
/// "unit\\ch%03d" by the number's absolute value, idling in "STAND". Empty when the model cannot be loaded.
std::shared_ptr<puppet3d_t> make_unit_puppet(const owner_t& owner, int character, float scale);

}  // namespace velmo::puppet
