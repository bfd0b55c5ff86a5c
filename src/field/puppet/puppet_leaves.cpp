/*
 * Draws the two kinds of field puppet, sprite and articulated, and registers them with their
 * owner. A frame has two stages: render() places the model and settles order, alpha and grey in
 * display_, then render_pass() draws one pass at a time, and only if render() left the puppet
 * visible. begin_frame() holds the steps both kinds share and hides the puppet first, so a kind
 * must reach the end of its own render() to appear. The transform reaches the model only when the
 * projection or the placement has changed.
 */
#include "field/puppet/puppet_leaves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "device/graphics/application.h"
#include "device/graphics/geometry/depth_priority.h"
#include "field/articulated/render_preprocess.h"
#include "platform/gfx/scoped.h"
#include "platform/math/plane.h"
#include "world/renderer/camera.h"
#include "world/renderer/capture.h"
#include "world/renderer/container.h"
#include "world/renderer/pass.h"

namespace velmo::puppet {
namespace {

using renderer::pass_t;

// Both limits lie 32767 inside the range of int32_t, so a key between them fits the 32-bit order.
// Their distance, 4294901761, needs more than 32 signed bits, hence the wider type.
constexpr int64_t nearest_order = 2147450880;
constexpr int64_t farthest_order = -2147450881;
constexpr uint32_t soft_alpha_reference = 247;  ///< While the puppet fades, only nearly opaque texels hide others.
constexpr uint32_t solid_alpha_reference = 64;

// The first step of fading switches the threshold: 255 gives 64, 254 already gives 247.
uint32_t alpha_reference(uint8_t alpha_byte) { return alpha_byte < 255 ? soft_alpha_reference : solid_alpha_reference; }

}  // namespace

void display_state_t::update_grey(float intensity) {
  // Written as a negation so that a NaN drops the effect too, just like zero or a negative
  // intensity.
  if (!(intensity > 0)) {
    grey.reset();
    return;
  }
  // Strength moves in steps of 1/255, rounded down: 0.5 gives 127/255, and 0.003 gives strength 0
  // with the effect still present. Intensities above 1 count as 1.
  const float strength = static_cast<float>(std::clamp(std::trunc(intensity * 255), 0.0f, 255.0f)) / 255;
  if (!grey) {
    grey = std::make_shared<graphic::monochrome_t>(strength);
  } else {
    grey->set_strength(strength);
  }
}

// What both kinds share.

template <class Self, class Holder>
std::shared_ptr<Self> leaf_puppet3d_t<Self, Holder>::create(const owner_t& owner, const creation_t& creation) {
  // The puppet must belong to a shared_ptr from the start, since push_passive() calls
  // shared_from_this(), which throws on an object that no shared_ptr owns.
  const auto leaf = std::make_shared<Self>(creation);
  leaf->set_default_passive(creation.passive, creation.jitter);
  // Returning before either list is touched keeps a puppet without a model from being registered.
  if (!leaf->has_model()) return nullptr;
  // The qualified name is needed because both node bases have a set_order(); the drawing order is
  // set anew in begin_frame().
  leaf->advancer::node_t::set_order(creation.advancer_order);
  owner.advancers.add(leaf);
  owner.renderers.add(leaf);
  return leaf;
}

template <class Self, class Holder>
std::shared_ptr<puppet3d_t> leaf_puppet3d_t<Self, Holder>::clone(const owner_t& owner) {
  const std::shared_ptr<Self> clone = create(owner, creation_);
  if (!clone) return nullptr;
  // The clone sees at once which variant the camera shows it.
  copy_placement_to(*clone);
  clone->advance(core::step_input_t{});
  return clone;
}

template <class Self, class Holder>
std::shared_ptr<puppet_t::passive_t::source_t> leaf_puppet3d_t<Self, Holder>::push_passive(basic_string_t name,
                                                                                           bool jitter) {
  return make_passive(this->shared_from_this(), std::move(name), jitter);
}

template <class Self, class Holder>
bool leaf_puppet3d_t<Self, Holder>::begin_frame(const renderer::capture_t& capture, const drawn_t& drawn) {
  // Hidden until render() has run to its end, so that an early return keeps render_pass() from
  // drawing.
  display_.visible = false;
  const uint8_t alpha = alpha_byte(evaluate_alpha());
  if (alpha == 0) {
    display_.alpha_byte = 255;
    return false;
  }
  display_.alpha_byte = alpha;
  const math::Vector3 projected = capture.project(drawn.position);
  // A depth outside 0 to 1 is not drawn, and the negated test turns away a NaN as well.
  if (!(projected.z >= 0 && projected.z <= 1)) return false;

  const int32_t key = renderer::depth_priority(projected.z, farthest_order, nearest_order);
  display_.order_key = key;
  renderer::node_t::set_order(key);
  // The flag is only raised here; render() lowers it once the model has taken the new transform. A
  // frame that returned above leaves the stored projection alone, so the comparison is with the
  // last frame that got this far.
  if (projected != display_.projected) display_.projection_changed = true;
  display_.projected = projected;
  return true;
}

// The template's members are defined in this source, and the header declares these two
// instantiations extern. A further kind needs a line in both places.
template class leaf_puppet3d_t<sprite_puppet3d_t, sprite_holder_t>;
template class leaf_puppet3d_t<articulated_puppet3d_t, articulated_holder_t>;

// Sprite puppets.

sprite_puppet3d_t::sprite_puppet3d_t(const creation_t& creation)
    : puppet_t('S', creation.model_name), leaf_puppet3d_t(creation) {}

void sprite_puppet3d_t::render(const renderer::capture_t& capture) {
  drawn_t drawn = drawn_placement();
  if (!begin_frame(capture, drawn) || !sprite_) return;
  if (display_.projection_changed || transform_changed_) {
    // The sprite stands in the world, so it takes the drawn point of the field, and not the projected one.
    sprite_->position = drawn.position;
    sprite_->scale = drawn.scale;
    // A mirrored sprite takes the angle with its sign turned, 0.3 becoming -0.3, whereas the
    // articulated model gets rotation_ unchanged beside its mirror setting.
    sprite_->rotation = mirror_ ? -rotation_ : rotation_;
    sprite_->rotationPivotY = pivot_ratio_;
    sprite_->flags = mirror_ ? sprite_->flags | sprite_flag::mirror_x : sprite_->flags & ~sprite_flag::mirror_x;
    display_.projection_changed = transform_changed_ = false;
  }
  // Colour and grey are evaluated outside the test above because they can change while the puppet
  // stands still.
  sprite_->colour = evaluate_colour();
  display_.update_grey(grey_intensity());
  display_.visible = true;
}

math::Sphere sprite_puppet3d_t::bounding_sphere() const {
  const math::Vector3 place = drawn_placement().position;
  if (!sprite_) return {place, 0};
  // The sprite keeps the place where it was last drawn; the figure goes with the puppet, which may have moved since.
  math::Sphere sphere = sprite_->SceneBounds();
  // Drawn at x = 10 and now standing at 12, the sphere shifts by 2. Its radius stays that of the
  // last drawing.
  sphere.center += place - sprite_->position;
  return sphere;
}

// The caller must have checked sprite_. The flag and the grey effect hold only around this one
// draw.
void sprite_puppet3d_t::draw_kind(uint32_t kind) {
  sprite_->flags |= sprite_flag::auto_draw;
  if (display_.grey) display_.grey->apply();
  sprite_->DrawTransformed(kind);
  if (display_.grey) display_.grey->restore();
  sprite_->flags &= ~sprite_flag::auto_draw;
}

void sprite_puppet3d_t::render_pass(const renderer::pass_context_t& pass) {
  if (!display_.visible || !sprite_) return;
  gfx::State& state = D3D_State();
  switch (pass.pass) {
    case pass_t::darkening: draw_kind(sprite_blend::darken_by_source); break;
    case pass_t::blended:
    case pass_t::translucent: {
      const gfx::Compare compare = pass.pass == pass_t::blended ? gfx::Compare::GreaterEqual : gfx::Compare::Less;
      // One threshold shares out the texels between the two passes: for a puppet at full alpha, a
      // tested alpha of 64 passes in the blended pass and 63 in the translucent one, so none
      // passes in both. The object lives to the end of the case and covers both draws.
      const gfx::Scoped alpha_test(state.alpha_test, {true, compare, alpha_reference(display_.alpha_byte)});
      draw_kind(0);
      draw_kind(1);
      break;
    }
    case pass_t::additive: draw_kind(sprite_blend::additive); break;
    case pass_t::topmost: draw_kind(sprite_blend::darken_by_destination); break;
    case pass_t::shadow: break;
  }
}

// Articulated puppets.

articulated_puppet3d_t::articulated_puppet3d_t(const creation_t& creation)
    : puppet_t('A', creation.model_name), leaf_puppet3d_t(creation) {}

void articulated_puppet3d_t::render(const renderer::capture_t& capture) {
  drawn_t drawn = drawn_placement();
  if (!begin_frame(capture, drawn) || !model_) return;
  if (display_.projection_changed || transform_changed_) {
    model_->SetWorldPosition(drawn.position);
    model_->SetScale(drawn.scale);
    model_->SetRotation(rotation_);
    model_->SetRotationPivot(pivot_ratio_);
    model_->SetMirrorX(mirror_);
    display_.projection_changed = transform_changed_ = false;
  }
  // Measured after the transform is set. The rectangle outlives the frame, as draw_blends() and
  // bounding_sphere() read it later, and a hidden frame leaves the old one in place.
  screen_rect_ = model_->ScreenRect(capture);
  // The alpha reaches the model twice, in its colour and as its alpha multiplier, so that a fade thins the model by
  // its square.
  model_->SetColorMultiplier(evaluate_colour());
  model_->SetAlphaMultiplier(static_cast<float>(evaluate_alpha()));
  display_.update_grey(grey_intensity());
  display_.visible = true;
}

math::Sphere articulated_puppet3d_t::bounding_sphere() const {
  const math::Vector3 place = drawn_placement().position;
  const renderer::capture_t& camera = renderer::frame_capture;
  // The plane goes through the puppet's present place, while the rectangle comes from the last
  // frame that was drawn.
  const math::Plane plane = math::Plane::from_point_normal(place, renderer::camera.direction);
  const float left = static_cast<float>(screen_rect_.left), right = static_cast<float>(screen_rect_.right);
  const float top = static_cast<float>(screen_rect_.top), bottom = static_cast<float>(screen_rect_.bottom);
  std::vector<math::Vector3> corners;
  for (const math::Vector2& pixel : {math::Vector2{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
    // Unprojecting a pixel at depths 0 and 1 gives the line of sight through it. A line without an
    // intersection adds no corner, and with no corners at all the sphere has radius 0.
    const std::optional<math::Vector3> corner =
        math::intersect_line(plane, camera.unproject({pixel.x, pixel.y, 0}), camera.unproject({pixel.x, pixel.y, 1}));
    if (corner) corners.push_back(*corner);
  }
  return corners.empty() ? math::Sphere{place, 0} : math::bounding_sphere(corners);
}

void articulated_puppet3d_t::draw_blends(std::span<const articulated::Blend> blends, int alpha_reference_override) {
  if (display_.grey) {
    // The grey effect is set anew around every run of parts with one blend.
    model_->SetBlendChange([grey = display_.grey](const std::shared_ptr<articulated::CArticulated>&,
                                                  articulated::Blend blend, articulated::ChangeBlend_Timing timing) {
      timing == articulated::ChangeBlend_Timing::Before ? grey->apply() : grey->restore();
      return blend;
    });
  }
  {
    articulated::CExternalTransformRenderPreprocess3D preprocess(renderer::frame_capture, alpha_reference_override,
                                                                 screen_rect_);
    model_->Draw(preprocess, blends);
  }
  // The callback is set on the model, not on one draw, so it is removed here; a later draw without
  // grey would otherwise still run it.
  model_->SetBlendChange(nullptr);
}

void articulated_puppet3d_t::render_pass(const renderer::pass_context_t& pass) {
  if (!display_.visible || !model_) return;
  using articulated::Blend;
  switch (pass.pass) {
    case pass_t::darkening: {
      constexpr std::array blends{Blend::Subtract};
      draw_blends(blends, 0);
      break;
    }
    case pass_t::blended: {
      constexpr std::array blends{Blend::Mix, Blend::Multiply};
      gfx::State& state = D3D_State();
      const uint32_t reference = alpha_reference(display_.alpha_byte);
      const gfx::Scoped alpha_test(state.alpha_test, {true, gfx::Compare::GreaterEqual, reference});
      // The same reference goes to the device's alpha test and to the preprocess; the darkening
      // and additive passes hand over 0.
      draw_blends(blends, static_cast<int>(reference));
      break;
    }
    case pass_t::additive: {
      constexpr std::array blends{Blend::Add};
      draw_blends(blends, 0);
      break;
    }
    default: break;
  }
}

std::shared_ptr<puppet3d_t> make_unit_puppet(const owner_t& owner, int character, float scale) {
  // The number is widened before std::abs because the lowest int has no positive counterpart in
  // int.
  const creation_t creation{
      .model_name = basic_string_t::format("unit\\ch%03d", std::abs(static_cast<int64_t>(character))),
      .scale = {scale, scale}};
  // The sign alone picks the kind: -7 and 7 share one model name, and 0 goes to the sprites.
  if (character < 0) return articulated_puppet3d_t::create(owner, creation);
  return sprite_puppet3d_t::create(owner, creation);
}

}  // namespace velmo::puppet
