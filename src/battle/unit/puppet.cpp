/*
 * Gives a battle unit its body on the map: a model set on a grid cell, a motion queue and a decal
 * on the ground below. render() works out the decal's colour and place from the model and stores
 * them; render_pass() draws the stored result in the shadow pass. The position queries read the
 * model afresh each time and convert its world position to grid units or to points along the
 * figure. The model may be absent: the queries that read it test for that, except project_hud(),
 * which leaves the test to its caller.
 */
#include "battle/unit/puppet.h"

#include <cmath>
#include <numbers>

#include "battle/grid/grid.h"
#include "battle/rules/battle_math.h"
#include "battle/staging/motion/container.h"
#include "battle/system/system.h"
#include "battle/unit/unit.h"
#include "device/graphics/application.h"
#include "field/collision/decal.h"
#include "platform/gfx/scoped.h"
#include "platform/math/plane.h"
#include "platform/text/sjis.h"
#include "world/renderer/camera.h"
#include "world/renderer/pass.h"

namespace velmo::battle::unit {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr math::Vector3 nan_vector{nan, nan, nan};
constexpr float quarter_turn = std::numbers::pi_v<float> / 2;
constexpr float probe_pixels = 64;  ///< The screen length whose world length measures the unit's depth.
constexpr double decal_alpha_scale = 128;
constexpr uint32_t decal_colour = 0xffffff;
constexpr math::Vector3 decal_nudge{0.001f, 0.001f, 0};
constexpr float decal_lift = 0.1f;
constexpr int decal_mode = 3;

/// The timing of a motion that cannot play: it lasts the least time there is.
const puppet::timing_t& no_motion_timing() {
  // Static because motion_length() hands out a reference, which has to outlive the call.
  static const puppet::timing_t timing{.launch = 0, .end = std::numeric_limits<double>::min()};
  return timing;
}

// Placing and drawing the decal both go through here, so they use the same collision by the same
// rule; CurrentCollision serves when there is no walk collision.
Collision* decal_collision() { return WalkCollision ? WalkCollision : CurrentCollision; }

}  // namespace

// Reads the unit's body size here and its scale and hover height in create_model(), so the unit
// must have set all of them before it makes its puppet.
puppet_t::puppet_t(std::weak_ptr<puppet_t> self, system_t& system, unit_t& unit, const bt_unit_t* appearance,
                   grid::grid_i start, int32_t direction)
    : has_shared_from_this(std::move(self)),
      motions_holder_(pre_shared::make<motion::container_t>(system, &unit)),
      motions_(motions_holder_.get()),
      system_(&system),
      appearance_(appearance),
      unit_(&unit) {
  decal_.body.radius = unit.body_width;
  decal_.body.height = unit.body_height;
  decal_.body.flags = SCollisionBody::free_move_flag;
  system.field.add(std::shared_ptr<puppet_t>(weak_from_this()));
  create_model(start, direction);
}

puppet_t::~puppet_t() = default;

void puppet_t::create_model(grid::grid_i start, int32_t direction) {
  const int32_t character = appearance_ ? appearance_->image_no : 0;
  model_ = puppet::make_unit_puppet({system_->advancers, system_->field}, character, unit_->scale);
  if (!model_) return;
  math::Vector3 position = grid::to_world(start, 0);
  position.y += unit_->hover_height;
  model_->set_position(position);
  // direction() inverts this formula, so the two must change together. Direction 3 gives a yaw of
  // -2 quarter turns, and 1 - (-2) gives 3 back.
  model_->set_yaw(quarter_turn - static_cast<float>(direction) * quarter_turn);
}

void puppet_t::render(const renderer::capture_t&) {
  if (model_) update_decal();
}

void puppet_t::render_pass(const renderer::pass_context_t& pass) {
  if (pass.pass != renderer::pass_t::shadow || !model_) return;
  // The map's opaque stage, within which this pass runs, leaves lighting on; lit, the decal's vertices would take the
  // material's colour and darken every face the picture touches.
  const gfx::Scoped unlit(D3D_State().lighting, false);
  const auto draw = decal_.routine == ground_decal_t::routine_t::soft ? Collision_DrawSoftDecal : Collision_DrawDecal;
  draw(decal_collision(), decal_.body, 0, decal_lift, decal_.colour, {1, 1}, decal_mode);
}

void puppet_t::update_decal() {
  const double alpha = model_->evaluate_alpha();
  if (alpha != decal_.last_alpha) {
    decal_.last_alpha = alpha;
    // Full opacity maps to 128, not 255: an alpha of 0.5 becomes 64 and the colour 0x40ffffff. The
    // clamp keeps the value from spilling past the top byte.
    const double scaled = std::clamp(std::nearbyint(alpha * decal_alpha_scale), 0.0, decal_alpha_scale);
    decal_.colour = (static_cast<uint32_t>(scaled) << 24) | decal_colour;
  }
  const math::Vector3 position = model_->position();
  // The decal is soft and placed anew on every frame while motions run. The first frame after they
  // finish switches to plain and still falls through to one last placement; from then on it is
  // placed again only when the model has moved.
  if (!motions_->finished()) {
    decal_.routine = ground_decal_t::routine_t::soft;
  } else if (decal_.routine == ground_decal_t::routine_t::soft) {
    decal_.routine = ground_decal_t::routine_t::plain;
  } else if (position == decal_.last_placed) {
    return;
  }
  decal_.last_placed = position;
  Collision_PlaceBody(decal_collision(), decal_.body, position + decal_nudge);
}

math::Vector3 puppet_t::position() const { return model_ ? model_->position() : nan_vector; }

math::Vector3 puppet_t::grid_position() const {
  if (!model_) return nan_vector;
  const math::Vector3 p = model_->position();
  const grid::grid_state_t& grid = grid::grid_state();
  // The half cell makes a cell's centre a whole number: 2.5 cells from the origin in x gives
  // column 2. Rows grow against z, hence the minus sign.
  return {(p.x - grid.origin_x) / grid::cell_size - 0.5f, -((p.z - grid.origin_z) / grid::cell_size) - 0.5f, p.y};
}

int32_t puppet_t::direction() const {
  if (!model_) return -1;
  const float turn = static_cast<float>(wrap_fmod(quarter_turn - model_->yaw(), 4 * quarter_turn));
  // Converting NaN to an integer is undefined, so this test has to come before the cast.
  if (std::isnan(turn)) return 0;
  const int32_t quarters = static_cast<int32_t>(turn / quarter_turn + 0.5f);
  // Rounding can reach 4: a turn of 3.7 quarters gives 4, which is direction 0 again.
  return quarters % 4;
}

// Finds the head by measuring on screen. The world length of 64 pixels at the foot's depth turns
// the body height into pixels; the point that far above the foot is then cast as a line through
// the view and met with the plane through the foot that faces the camera. With a height of 2, a
// scale of 1 and a measured length of 0.5, the head lies 256 pixels up. If the line misses the
// plane, the head is NaN.
std::pair<math::Vector3, math::Vector3> puppet_t::project_hud() const {
  const renderer::capture_t& camera = renderer::frame_capture;
  const math::Vector3 foot = model_->position();
  const math::Vector3 screen = camera.project(foot);
  const math::Vector3 below = camera.unproject({screen.x, screen.y + probe_pixels, screen.z});
  float depth_length = math::length(below - foot);
  if (depth_length == 0) depth_length = 1;
  const float height_factor = appearance_ ? appearance_->body_height : 0;
  const float head_pixels = height_factor * probe_pixels * unit_->scale / depth_length;

  const math::Plane plane = math::Plane::from_point_normal(foot, renderer::camera.direction);
  const math::Vector3 near = camera.unproject({screen.x, screen.y - head_pixels, 0});
  const math::Vector3 far = camera.unproject({screen.x, screen.y - head_pixels, 1});
  const std::optional<math::Vector3> head = math::intersect_line(plane, near, far);
  return {foot, head ? *head : nan_vector};
}

math::Vector3 puppet_t::point_at(float t) const {
  if (!model_) return nan_vector;
  const math::Vector3 p = model_->position();
  // Answered before any projection, so the feet are known even when the head cannot be found.
  // Other values of t run along the line from foot to head, 0.5 being the middle, and are NaN if
  // the head is.
  if (t == 0) return p;
  if (std::isnan(t)) return grid::ground_at(p.x, p.z, nan);
  const auto [foot, head] = project_hud();
  if (foot == head) return foot;
  return foot + (head - foot) * t;
}

std::shared_ptr<void> puppet_t::play_motion(const basic_string_t& name, bool jitter) {
  if (!model_) return std::make_shared<int32_t>(0);
  // Upper-casing goes by Shift-JIS characters, since the second byte of a double-byte character
  // can equal an ASCII letter.
  return model_->push_passive(basic_string_t(sjis::to_upper(name.view())), jitter);
}

const puppet::timing_t& puppet_t::motion_length(const basic_string_t& name) const {
  return model_ ? model_->motion_length(name) : no_motion_timing();
}

std::shared_ptr<puppet::puppet3d_t> puppet_t::clone_model() const {
  return model_ ? model_->clone({system_->advancers, system_->field}) : nullptr;
}

std::shared_ptr<float> puppet_t::hold_brightness(float brightness) {
  return model_ ? model_->add_brightness(brightness) : std::make_shared<float>(brightness);
}

std::shared_ptr<double> puppet_t::hold_fade(double alpha) {
  return model_ ? model_->add_alpha(alpha) : std::make_shared<double>(alpha);
}

}  // namespace velmo::battle::unit
