/*
 * Shows a sprite in the field by choosing, on each update, the picture that suits the angle
 * between the object's yaw and the camera's. Update runs the command block first, then turns that
 * angle into a variant number and a mirror flag, builds the animation name, switches animation if
 * the name changed, and finally advances and places the sprite. The view angle is kept between
 * updates because the snapping depends on the previous one. SetAnime goes through the same path
 * with a negative step, and drawing uses whatever the last update left in the sprite.
 */
#include "field/object/sprite_object.h"

#include <cmath>
#include <numbers>

#include "base/settings/options.h"
#include "effect/resources/reduction.h"
#include "field/object/scene_field.h"
#include "platform/image/argb.h"
#include "platform/text/sjis.h"

namespace tessar {

namespace {

constexpr float turn = 2 * std::numbers::pi_v<float>;
constexpr float degrees_per_radian = 180 / std::numbers::pi_v<float>;
constexpr float pixels_per_unit = 40;
constexpr uint32_t playing_flags = sprite_flag::playing | sprite_flag::upright;
constexpr uint32_t looping_flags = playing_flags | sprite_flag::looping;
/// The length of the number format at the end of a pattern.
constexpr size_t variant_suffix = 2;

float Degrees(float radians) { return radians * degrees_per_radian; }
float Radians(int degrees) { return static_cast<float>(degrees) / degrees_per_radian; }

bool Between(int value, int low, int high) { return value >= low && value <= high; }

bool IsPattern(std::string_view pattern) {
  return pattern.size() >= variant_suffix && pattern[pattern.size() - variant_suffix] == '%';
}

}  // namespace

float NormalizeAngle(float angle) {
  if (!std::isfinite(angle)) return 0;
  float normal = std::fmod(angle, turn);
  if (normal < 0) normal += turn;
  // Adding a turn to a tiny negative remainder can round to exactly one turn, which lies outside
  // the range, so it becomes 0.
  return normal < turn ? normal : 0;
}

// Works in whole degrees. Near 0, 180 and the diagonals the previous angle picks the side: a
// target of 50 gives 46 after 60 but 44 after 30. Near 90 and 270 it is not consulted; the results
// 91 and 269 both fall in the half that scheme 4 tests in ChooseVariant. Angles in the gaps, such
// as 22 or 67, pass unchanged.
float SnapViewAngle(float previous, float target) {
  const auto c = static_cast<int>(Degrees(target));
  const auto p = static_cast<int>(Degrees(previous));
  if (c <= 20 || c >= 340) return Radians(Between(p, 0, 179) ? 1 : 359);
  if (Between(c, 70, 110)) return Radians(91);
  if (Between(c, 160, 200)) return Radians(p >= 180 ? 181 : 179);
  if (Between(c, 250, 290)) return Radians(269);
  if (Between(c, 25, 65)) return Radians(Between(p, 45, 224) ? 46 : 44);
  if (Between(c, 115, 155)) return Radians(Between(p, 135, 314) ? 136 : 134);
  if (Between(c, 205, 245)) return Radians(Between(p, 45, 224) ? 224 : 226);
  if (Between(c, 295, 335)) return Radians(Between(p, 135, 314) ? 314 : 316);
  return target;
}

ViewVariant ChooseVariant(int32_t dir_mode, float d) {
  const bool left = d < 180;
  // Rounds to the nearest of eight sectors; angles from 337.5 up give 8, not 0, and both schemes
  // that use it allow for that.
  const int k = static_cast<int>((d + 22.5f) / 45);
  switch (dir_mode) {
    case 1: return {1, false};
    case -1: return {0, false};
    case 2: return {1, left};
    case -2: return {left ? 1 : 7, false};
    case 4: return {d >= 90 && d < 270 ? 1 : 3, left};
    case -4: return {d < 90 ? 5 : d < 180 ? 7 : d < 270 ? 1 : 3, false};
    case 8: {
      // Folds the circle so that both sides share five pictures: 91 degrees gives k = 2 and
      // picture 2 mirrored, 269 gives k = 6 and picture 2 plain. Pictures 0 and 4 lie on the axis
      // and are never mirrored.
      const int n = std::abs(k - 4);
      return {n, left && n != 0 && n != 4};
    }
    case -8: return {(k + 4) % 8, false};
    default: return {0, false};
  }
}

std::string FormatVariantName(std::string_view pattern, int variant) {
  // A script's pattern is never a format: only its trailing "%d" is filled in.
  if (!pattern.ends_with("%d")) return std::string(pattern);
  return std::string(pattern.substr(0, pattern.size() - variant_suffix)) + std::to_string(variant);
}

bool CSpriteObj::Load(std::string_view name) {
  // The old sprite goes first, so a failed load leaves none.
  Unload();
  {
    const ScopedTextureReduction reduction(CharReduce);
    sprite = ISprite::Create(name, 1);
  }
  if (!sprite) return false;
  sprite->pixelsPerUnit = pixels_per_unit;
  // The object advances it, once a frame: the frame step passes it by.
  sprite->paused = true;
  return true;
}

void CSpriteObj::SetAnime(std::string_view name, bool loop, double start_time) {
  animePattern = std::string(name);
  if (sprite) sprite->flags = loop ? looping_flags : playing_flags;
  // The negative step carries the start time: 0.5 arrives as -0.5, runs no commands and starts a
  // newly chosen animation half a second in. A name that is already playing goes on unless
  // ResetAnime came first.
  Update(-start_time);
}

double CSpriteObj::GetAnimeTime(std::string_view name) const {
  if (!sprite) return 0;
  // No name asks for the animation that is playing.
  return name.empty() ? sprite->GetAnimationLength() : sprite->GetAnimationLength(name);
}

void CSpriteObj::Update(double dt) {
  if (!IsActive() || !sprite) return;
  const double start = std::fabs(dt);
  const double step = RunCommands(std::max(dt, 0.0));
  // Read after the commands have run, so that a turn made by them counts in this update.
  const float yaw = GetYaw();
  // The outer call wraps the difference: yaw 10 and camera 350 degrees give -340, hence 20.
  const float rel = NormalizeAngle(NormalizeAngle(yaw) - NormalizeAngle(SceneFieldEnv.camera.yaw));
  std::string name;
  size_t suffix = 0;
  bool mirrored = false;
  if (IsPattern(animePattern)) {
    viewAngle = SnapViewAngle(viewAngle, rel);
    const float degrees = Degrees(NormalizeAngle(viewAngle));
    const ViewVariant variant = ChooseVariant(dirMode, degrees);
    mirrored = variant.mirrored;
    name = FormatVariantName(animePattern, variant.number);
    suffix = variant_suffix;
  } else {
    viewAngle = rel;
    mirrored = Degrees(rel) < 180;
    name = animePattern;
  }
  SetYaw(yaw);
  ChooseAnimation(name, suffix, start);
  Place(mirrored, step);
}

void CSpriteObj::ChooseAnimation(std::string_view name, size_t suffix, double start) {
  if (animePattern.empty() || sjis::equal_ignoring_case(name, animeName)) return;
  // Another picture of the same animation goes on where the last one was.
  const size_t stem = name.size() > suffix ? name.size() - suffix : 0;
  const bool same_stem = !animeName.empty() && animeName.size() >= stem &&
                         sjis::equal_ignoring_case(std::string_view(animeName).substr(0, stem), name.substr(0, stem));
  sprite->SetAnimation(name, sprite->flags, same_stem ? sprite->elapsed : start);
  animeName = std::string(name);
}

void CSpriteObj::Place(bool mirrored, double step) {
  sprite->onAdvance = [](ISprite&, double) { return true; };
  sprite->onLabel = [](ISprite&, int) { return true; };
  sprite->flags = mirrored ? sprite->flags | sprite_flag::mirror_x : sprite->flags & ~sprite_flag::mirror_x;
  // The step already includes the time rate, and is 0 when Update was only asked to place the
  // sprite.
  sprite->Update(step > 0 ? step : 0);
  sprite->position = pos + offset + math::Vector3{0, lift, 0};
  sprite->scale = {scale.x * scaleFactor, scale.y * scaleFactor};
  sprite->colour = argb::pack(argb::channel_byte(color.w), argb::channel_byte(color.x), argb::channel_byte(color.y),
                              argb::channel_byte(color.z));
  sprite->rotation = angle.z;
}

void CSpriteObj::DrawPass(int sub_pass, int group) {
  if (!IsVisible() || !sprite || group != draw_group) return;
  const auto blend = static_cast<uint32_t>(sub_pass);
  // A translucent sprite skips pass 0 and draws both blends, one after the other, in pass 1. Other
  // passes draw it as they do an opaque one.
  if (argb::alpha(sprite->colour) < 255) {
    if (sub_pass == 0) return;
    if (sub_pass == 1) {
      sprite->DrawTransformed(0);
      sprite->DrawTransformed(1);
      return;
    }
  }
  sprite->DrawTransformed(blend);
}

}  // namespace tessar
