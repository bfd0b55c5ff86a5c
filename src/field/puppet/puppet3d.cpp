/*
 * Places a puppet in the world and picks the picture that suits the camera's view of it. The yaw
 * is projected to an angle on the screen, which `choose_direction` turns into a numbered variant
 * and a mirror flag. `play_source` starts that variant for the player, and `advance` swaps it when
 * the angle moves into another sector, before the base runs the frame's time. Changes of placement
 * and mirroring raise `transform_changed_`.
 */
#include "field/puppet/puppet3d.h"

#include <cmath>
#include <numbers>

#include "world/renderer/camera.h"

namespace velmo::puppet {
namespace {

constexpr double pi = std::numbers::pi;
// Lifts an angle that lies on a border, or a rounding error below it, into the sector above, so
// that such an angle does not flicker between two pictures.
constexpr double angle_nudge = 0x1p-22;
constexpr float facing_probe = 10;

/// Floored, so that a negative angle counts down from the last sector.
int sector(double angle, double width, int count) {
  const double n = std::floor(angle / width);
  if (!std::isfinite(n)) return 0;
  // With 4 sectors of a quarter turn, an angle of -0.1 gives n = -1, which wraps to 3.
  const double wrapped = n - std::floor(n / count) * count;
  return static_cast<int>(wrapped);
}

// Averages over the variants that exist, so that a motion's length does not depend on the view:
// 0.4 and 0.6 seconds give 0.5. One moving variant is enough to make the whole not still.
directional_info_t averaged_info(puppet_t& puppet, const basic_string_t& name, std::initializer_list<int> indices) {
  directional_info_t info;
  info.still = true;
  double total = 0;
  int valid = 0;
  for (const int index : indices) {
    const animation_info_t variant = puppet.animation_info(basic_string_t::format("%s_%d", name.c_str(), index));
    if (!variant.valid) continue;
    total += variant.length;
    ++valid;
    info.still = info.still && variant.still;
  }
  info.valid = valid > 0;
  info.length = valid > 0 ? total / valid : 0;
  return info;
}

}  // namespace

direction_t choose_direction(int mode, float screen_angle) {
  const double a = static_cast<double>(screen_angle) + angle_nudge;
  switch (mode) {
    case 2: {
      // The four sectors give -3, -1, 1 and 3: pictures 1 and 3 serve both sides, mirrored for the
      // negative ones. An angle of 0 gives -3, so picture 3 mirrored.
      const int e = 2 * sector(a, pi / 2, 4) - 3;
      return {std::abs(e), e < 0};
    }
    case 3: {
      // The shift by half a sector centres each picture on its direction. The values run from -4
      // to 3, so five pictures cover eight directions; half a turn gives 0, picture 0 unmirrored.
      const int e = sector(a + pi / 8, pi / 4, 8) - 4;
      return {std::abs(e), e < 0};
    }
    default: {
      // Brings the angle into one turn around 0. A single picture has no number, hence -1, and is
      // mirrored for angles between 0 and half a turn.
      const double turned = std::fmod(a + pi, 2 * pi);
      const double reduced = turned < 0 ? turned + 2 * pi : turned;
      return {-1, reduced - pi > 0};
    }
  }
}

puppet3d_t::puppet3d_t(math::Vector2 scale) : scale_(scale), creation_scale_(scale) {}

float puppet3d_t::compute_screen_angle() const {
  const math::Vector3 p = position_ + offset_;
  // A second point ahead of the puppet along its yaw; the line between both projections shows
  // which way it faces on the screen.
  const math::Vector3 q = p + math::Vector3{facing_probe * std::cos(yaw_), 0, facing_probe * std::sin(yaw_)};
  const math::Vector3 sp = renderer::frame_capture.project(p);
  const math::Vector3 sq = renderer::frame_capture.project(q);
  // A puppet facing along the screen's positive x gets a quarter turn, which `choose_direction`
  // mirrors.
  return static_cast<float>(std::atan2(sq.y - sp.y, sq.x - sp.x) + pi / 2);
}

directional_info_t puppet3d_t::directional_info(const basic_string_t& name) {
  if (const auto cached = info_.directional_cache.find(name); cached != info_.directional_cache.end()) {
    return cached->second;
  }
  directional_info_t info;
  // The highest number tells the set apart: "_4" exists only in the five-picture set, so it must
  // be tested before "_3", which both sets have.
  if (has_animation(name + "_4")) {
    info = averaged_info(*this, name, {0, 1, 2, 3, 4});
    info.mode = 3;
  } else if (has_animation(name + "_3")) {
    info = averaged_info(*this, name, {1, 3});
    info.mode = 2;
  } else {
    static_cast<animation_info_t&>(info) = animation_info(name);
    info.mode = 1;
  }
  // Names without an animation are cached too. The cache belongs to the model's entry, so its
  // other puppets use the same answers.
  return info_.directional_cache[name] = info;
}

bool puppet3d_t::can_play(const basic_string_t& name) {
  return directional_info(name).mode != 0 || has_animation(name);
}

animation_handle_t puppet3d_t::take_variant(const basic_string_t& name) {
  if (direction_mode_ == 0) direction_mode_ = directional_info(name).mode;
  const direction_t direction = choose_direction(directional_info(name).mode, screen_angle_);
  mirror_ = direction.mirror;
  transform_changed_ = true;
  const basic_string_t variant =
      direction.index < 0 ? name : basic_string_t::format("%s_%d", name.c_str(), direction.index);
  return find_animation(variant);
}

bool puppet3d_t::play_variant(const basic_string_t& name, bool jitter, bool watch_end) {
  return play_animation(take_variant(name), jitter, watch_end);
}

bool puppet3d_t::play_source(const basic_string_t& name, bool jitter) {
  last_asked_ = name;
  if (std::isnan(screen_angle_)) screen_angle_ = compute_screen_angle();
  const direction_t direction = choose_direction(directional_info(name).mode, screen_angle_);
  // Remembered so that `advance` can tell when the view calls for another picture.
  direction_index_ = direction.index;
  return play_variant(name, jitter, true);
}

bool puppet3d_t::holds_last_frame() {
  // True in a wait that follows a moving animation: the puppet stands on its last frame, and a new
  // variant must not replay the movement.
  return timed_wait_ && !last_asked_.empty() && !directional_info(last_asked_).still;
}

void puppet3d_t::advance(const core::step_input_t& frame) {
  // While `second_reference` is alive, a known angle is kept and the camera's movement does not
  // change it.
  if (second_reference.expired() || std::isnan(screen_angle_)) screen_angle_ = compute_screen_angle();
  if (screen_angle_ != last_screen_angle_) {
    last_screen_angle_ = screen_angle_;
    if (direction_mode_ == 0 && !last_asked_.empty()) direction_mode_ = directional_info(last_asked_).mode;
    const direction_t direction =
        choose_direction(last_asked_.empty() ? direction_mode_ : directional_info(last_asked_).mode, screen_angle_);
    // A flip by itself needs just a new transform, as the same picture is used.
    if (direction.mirror != mirror_) transform_changed_ = true;
    mirror_ = direction.mirror;
    if (direction.index != direction_index_ && !last_asked_.empty()) {
      direction_index_ = direction.index;
      if (holds_last_frame()) {
        play_animation_end(take_variant(last_asked_), handle_jitter_);
      } else {
        // Read before `play_variant` starts the new variant from its beginning; the seconds
        // already played become carried time for the player to spend on it.
        carried_time() = animation_time();
        play_variant(last_asked_, handle_jitter_, watching_end_);
        step(frame);
      }
    }
  }
  puppet_t::advance(frame);
}

puppet3d_t::drawn_t puppet3d_t::drawn_placement() const {
  const math::Vector3 point = position_ + offset_;
  const float distance = shortening_;
  if (distance == 0 || std::isnan(distance)) return {point, scale_};
  const math::Vector3 eye = renderer::camera.eye;
  const math::Vector3 towards = point - eye;
  const float length = math::length(towards);
  // The puppet is never pulled to or past the eye; the negated test also stops a NaN length.
  if (!(length > distance)) return {point, scale_};
  // The scale shrinks with the distance, so the size on the screen stays the same: 10 units away
  // and shortened by 2, the factor is 0.8 for both.
  const float factor = (length - distance) / length;
  return {eye + towards * factor, scale_ * factor};
}

void puppet3d_t::set_position(math::Vector3 position) {
  if (position != position_) transform_changed_ = true;
  position_ = position;
}

void puppet3d_t::set_offset(math::Vector3 offset) {
  if (offset != offset_) transform_changed_ = true;
  offset_ = offset;
}

void puppet3d_t::set_yaw(float yaw) {
  if (yaw != yaw_) transform_changed_ = true;
  yaw_ = yaw;
}

void puppet3d_t::set_rotation(float rotation) {
  if (rotation != rotation_) transform_changed_ = true;
  rotation_ = rotation;
}

void puppet3d_t::set_pivot_ratio(float ratio) {
  pivot_ratio_ = ratio;
  transform_changed_ = true;
}

void puppet3d_t::set_scale(math::Vector2 scale) {
  if (scale != scale_) transform_changed_ = true;
  scale_ = scale;
}

void puppet3d_t::copy_placement_to(puppet3d_t& clone) const {
  clone.position_ = position_;
  clone.offset_ = offset_;
  clone.scale_ = scale_;
  clone.rotation_ = rotation_;
  clone.yaw_ = yaw_;
  clone.copied_ = copied_;
  clone.creation_scale_ = creation_scale_;
  clone.shortening_ = shortening_;
  clone.pivot_ratio_ = pivot_ratio_;
  clone.mirror_ = mirror_;
  clone.direction_mode_ = direction_mode_;
  clone.screen_angle_ = screen_angle_;
  clone.first_reference = first_reference;
  clone.second_reference = second_reference;
  // Slightly off the copied angle, so that the clone's first `advance` sees a change even if
  // `second_reference` holds the angle fixed.
  clone.last_screen_angle_ = screen_angle_ + 0.008726646f;
  // No numbered picture matches -1, so that same `advance` starts the right variant if the clone
  // has been asked for a directional animation.
  clone.direction_index_ = -1;
  clone.transform_changed_ = true;
}

}  // namespace velmo::puppet
