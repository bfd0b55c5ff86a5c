/*
 * Runs one animation of a loaded project: it picks the animation, keeps its clock and frame
 * number, and holds the state of its parts. Create leaves a default animation pending, which the
 * first Update starts unless SetAnimation comes before it. Each Update then moves the clock
 * through AdvanceBy, which wraps, or stops and calls the end callback. The setters store placement
 * and colour and raise change flags, which are not lowered here. Animations and parts are raw
 * pointers into the project, which project_ keeps alive.
 */
#include "field/articulated/articulated.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "base/log/log.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"

namespace articulated {
namespace {

constexpr double smallest_length = 2.2250738585072014e-308;
constexpr double longest_chunk = 1.0 / 15;

}  // namespace

std::shared_ptr<CArticulated> CArticulated::Create(std::string_view path) {
  if (path.empty()) {
    LogPrintf("%s: error: %s", "articulated::CArticulated::Create", "path is null.");
    return nullptr;
  }
  try {
    auto project = shared::GetProject(path);
    if (!project) return nullptr;
    auto model = std::make_shared<CArticulated>(std::move(project));
    for (const project::anime_pack_t& pack : model->project_->project.packs) {
      // The default is the first animation of the first pack that has one; a project without any
      // still yields a model, with nothing pending.
      if (pack.animations.empty()) continue;
      model->default_ = {&pack, &pack.animations.front()};
      model->restart_default_ = true;
      break;
    }
    return model;
  } catch (const std::bad_alloc&) {
    LogPrintf("%s: error: %s \"%s\"", "articulated::CArticulated::Create", "bad alloc.", path);
    return nullptr;
  }
}

CArticulated::CArticulated(std::shared_ptr<const loaded_project_t> project) : project_(std::move(project)) {}

animation_ref_t CArticulated::FindAnimation(std::string_view game_name) const {
  const std::string utf8 = sjis::to_utf8(game_name);
  const std::string_view name = utf8;
  const auto in_pack = [](const project::anime_pack_t* pack, std::string_view wanted) -> animation_ref_t {
    if (!pack) return {};
    const auto found = std::ranges::find(pack->animations, wanted, &project::animation_t::name);
    return found == pack->animations.end() ? animation_ref_t{} : animation_ref_t{pack, &*found};
  };
  // A name with a colon, pack before and animation after, is looked up in that pack alone, with no
  // fallback.
  if (const size_t colon = name.find(':'); colon != std::string_view::npos) {
    return in_pack(project_->find_pack(name.substr(0, colon)), name.substr(colon + 1));
  }
  // The current pack comes first, so a name found in several packs stays within the one being
  // played.
  if (const animation_ref_t found = in_pack(current_.pack, name)) return found;
  // A bare pack name stands for its animation when it has exactly one.
  if (const project::anime_pack_t* pack = project_->find_pack(name); pack && pack->animations.size() == 1) {
    return {pack, &pack->animations.front()};
  }
  for (const project::anime_pack_t& pack : project_->project.packs) {
    if (&pack == current_.pack) continue;
    if (const animation_ref_t found = in_pack(&pack, name)) return found;
  }
  return {};
}

// The reference must be set, which FrameCount, Fps and SetAnimation check beforehand.
const project::settings_t& CArticulated::SettingsOf(const animation_ref_t& animation) const {
  return animation.animation->settings ? *animation.animation->settings : animation.pack->settings;
}

int CArticulated::FrameCount(const animation_ref_t& animation) const {
  return animation ? SettingsOf(animation).frame_count : 0;
}

int CArticulated::Fps(const animation_ref_t& animation) const { return animation ? SettingsOf(animation).fps : 0; }

bool CArticulated::SetAnimation(const animation_ref_t& animation, double start_time, bool loop) {
  if (!animation) return false;
  const project::settings_t& settings = SettingsOf(animation);
  current_ = animation;
  // Counts every successful call, so AdvanceBy can tell a restart even of the same animation.
  ++animation_serial_;
  restart_default_ = false;
  playing_ = true;
  if (std::isnan(start_time)) start_time = 0;  // Unset.
  // A frame count of 0 would make the length 0, and fmod by it NaN, hence the tiny minimum.
  length_ = std::max(static_cast<double>(settings.frame_count) / settings.fps, smallest_length);
  if (start_time < length_) {
    time_ = start_time;
  } else if (loop) {
    time_ = std::fmod(start_time, length_);
  } else {
    // Starting at or past the end without a loop shows the last frame and does not call the end
    // callback.
    time_ = length_;
    playing_ = false;
  }
  // At least 0, so the clamp in SetFrameFromTime has a valid range; it must be set before that
  // call.
  last_frame_ = std::max(settings.frame_count, 1) - 1;
  looping_ = loop;
  RebuildParts();
  SetFrameFromTime();
  frame_changed_ = true;
  return true;
}

void CArticulated::SetFrameFromTime() {
  const project::settings_t& settings = SettingsOf(current_);
  // An unset time is the first frame.
  const int frame = math::floor_to_int(settings.fps * time_);
  // At the very end the time equals the length, so 30 frames at 30 fps give frame 30, which is cut
  // to 29.
  const int clamped = frame == std::numeric_limits<int>::min() ? 0 : std::clamp(frame, 0, last_frame_);
  if (std::exchange(frame_, clamped) != clamped) frame_changed_ = true;
}

void CArticulated::Update(double seconds) {
  if (restart_default_) {
    restart_default_ = false;
    SetAnimation(default_, 0, true);
  }
  // The hook gets the unscaled seconds and runs even when the animation is stopped. What it
  // changes counts in this same step, as the conditions are read after it.
  if (time_hook_) time_hook_(shared_from_this(), seconds);
  if (!inside_puppet_call_ || !playing_) return;
  double step = seconds * speed_;
  // Written this way round, it also turns away NaN.
  if (!(step > 0)) return;
  if (animation_end_ && step > longest_chunk) {
    // With an end callback, a long step goes in pieces, 0.15 s as two of 1/15 s and a rest, so
    // that an animation started by the callback still gets the remaining pieces. An end without a
    // restart drops them.
    while (step > 0) {
      const double chunk = std::min(step, longest_chunk);
      step -= chunk;
      if (AdvanceBy(chunk)) break;
    }
    return;
  }
  AdvanceBy(step);
}

/// True when the animation has ended.
bool CArticulated::AdvanceBy(double seconds) {
  time_ += seconds;
  if (time_ < length_) {
    SetFrameFromTime();
    return false;
  }
  if (looping_) {
    time_ = std::clamp(std::fmod(time_, length_), 0.0, std::nextafter(length_, 0.0));
    SetFrameFromTime();
    return false;
  }
  // Taken before the clock is set to the end: 1.04 s in a 1 s animation hands 0.04 to the
  // callback.
  const double overshoot = std::fmod(time_, length_);
  time_ = length_;
  playing_ = false;
  SetFrameFromTime();
  if (!animation_end_) return true;

  // The callback may release the last outside owner or replace animation_end_, so the object and
  // the function are both held here while it runs.
  const std::shared_ptr<CArticulated> self = shared_from_this();
  const uint32_t serial = animation_serial_;
  const AnimationEnd callback = animation_end_;
  callback(self, overshoot);
  // A use count of 1 means that only self is left. The result is then true, and Update returns
  // without touching a member of the object, which dies with self.
  const bool restarted = animation_serial_ != serial && self.use_count() > 1 && inside_puppet_call_;
  return !restarted;
}

void CArticulated::RebuildParts() {
  const project::anime_pack_t& pack = *current_.pack;
  const std::vector<part_state_t> old = std::move(parts_);
  parts_.assign(pack.parts.size(), {});
  for (size_t index = 0; index < pack.parts.size(); ++index) {
    part_state_t& state = parts_[index];
    state.part = &pack.parts[index];
    state.parent = state.part->parent;
    // The same part at the same index, as when the pack stays, keeps its cell; everything else
    // starts afresh.
    if (index < old.size() && old[index].part == state.part) {
      state.cell_map = old[index].cell_map;
      state.cell = old[index].cell;
    }
  }
  // When two name one part, the last holds.
  for (const project::part_anime_t& anime : current_.animation->part_animes) {
    // Negative indices are passed over.
    if (anime.part_index >= 0) parts_[anime.part_index].anime = &anime;
  }
  draw_list_.resize(parts_.size());
  for (size_t index = 0; index < parts_.size(); ++index) draw_list_[index] = static_cast<int>(index);
  parts_changed_ = colours_changed_ = frame_changed_ = true;
}

void CArticulated::SetWorldPosition(math::Vector3 position) {
  // Switching from screen to world placement counts as a change even if the position is equal.
  if (!placed_from_world_ || position != world_position_) transform_changed_ = true;
  world_position_ = position;
  placed_from_world_ = true;
}

void CArticulated::SetScreenPosition(math::Vector3 position) {
  if (placed_from_world_ || position != screen_position_) transform_changed_ = true;
  screen_position_ = position;
  placed_from_world_ = false;
}

void CArticulated::SetScale(math::Vector2 scale) {
  if (scale != requested_scale_) transform_changed_ = true;
  requested_scale_ = scale;
  // While placed in the world, only the requested scale changes and the screen scale keeps its
  // last value.
  if (!placed_from_world_) screen_scale_ = scale;
}

void CArticulated::SetRotation(float radians) {
  if (radians != rotation_) transform_changed_ = true;
  rotation_ = radians;
}

void CArticulated::SetRotationPivot(float ratio) {
  // NaN never equals itself, so without the second test a repeated NaN pivot would flag a change
  // at each call.
  if (!(ratio == pivot_ratio_ || (std::isnan(ratio) && std::isnan(pivot_ratio_)))) transform_changed_ = true;
  pivot_ratio_ = ratio;
}

void CArticulated::SetMirrorX(bool mirror) {
  if (mirror != mirror_x_) transform_changed_ = true;
  mirror_x_ = mirror;
}

void CArticulated::SetMirrorY(bool mirror) {
  if (mirror != mirror_y_) transform_changed_ = true;
  mirror_y_ = mirror;
}

void CArticulated::SetColorMultiplier(uint32_t argb) {
  if (argb != colour_) colours_changed_ = true;
  colour_ = argb;
}

void CArticulated::SetAlphaMultiplier(float alpha) {
  if (alpha != alpha_) colours_changed_ = true;
  alpha_ = alpha;
}

}  // namespace articulated
