#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "field/articulated/project/project.h"
#include "field/articulated/shared.h"
#include "platform/gfx/vertices.h"
#include "platform/math/matrix.h"
#include "platform/math/plane.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace velmo::renderer {
struct capture_t;
}

namespace articulated {

class CRenderPreprocess;

/// How a part joins the picture.
enum class Blend : int {
  NoStates = 0,  ///< The draw leaves the blend states as they are.
  Mix = 1,
  Add = 2,
  Subtract = 3,
  Multiply = 4,
  None = 5,  ///< Not drawn by any draw; also "no blend yet" in the draw's caches.
};

enum class ChangeBlend_Timing : int { Before = 0, After = 1 };

/// An animation and the pack it belongs to; both null for none.
struct animation_ref_t {
  const project::anime_pack_t* pack = nullptr;
  const project::animation_t* animation = nullptr;

  explicit operator bool() const { return pack && animation; }
  bool operator==(const animation_ref_t&) const = default;
};

/// What one part shows in the current frame.
struct part_state_t {
  const project::part_t* part = nullptr;
  const project::part_anime_t* anime = nullptr;
  int parent = -1;  ///< Index of the parent's state.

  int cell_map = -1;
  const project::cell_t* cell = nullptr;
  const project::keyframe_t* cell_key = nullptr;  ///< The key that chose the cell.

  math::Vector3 position, rotation;  ///< Rotation in radians.
  math::Vector2 scale{1, 1};
  float alpha = 1;
  float priority = 0;
  bool flip_h = false, flip_v = false, hidden = false;
  std::optional<project::colour_blend_t> colour_blend;
  std::optional<project::vertex_offsets_t> vertex_offsets;
  math::Vector2 pivot, anchor;
  math::Vector2 size{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  bool image_flip_h = false, image_flip_v = false;
  math::Vector2 uv_move, uv_scale{1, 1};
  float uv_rotation = 0;
  float bounding_radius = 0;

  math::Matrix node;  ///< The part's place in the model, its parents' included.
  math::Matrix quad;
  Blend blend = Blend::Mix;
  float final_alpha = 1;  ///< With the parents'.
  bool final_hidden = false;
  bool changed = true;

  // The quad: left-top, right-top, left-bottom, right-bottom, and a centre when deformed.
  std::array<math::Vector3, 5> local{};  ///< In model pixels.
  std::array<gfx::ScreenVertex, 5> vertices{};
  bool five_vertices = false;
  bool snap = false;

  bool drawable() const { return part->type == project::part_type_t::normal && cell && !final_hidden; }
  std::span<gfx::ScreenVertex> quad_vertices() { return {vertices.data(), five_vertices ? 5u : 4u}; }
  std::span<const gfx::ScreenVertex> quad_vertices() const { return {vertices.data(), five_vertices ? 5u : 4u}; }
};

/// A 2D character of textured parts in a tree, animated by key frames from a project file, and drawn as screen quads
/// that stand in the 3D field or lie on the screen. Main thread only.
///
///     auto model = articulated::CArticulated::Create("unit\\ch900");
///     model->SetAnimation(model->FindAnimation("STAND"), 0, true);
class CArticulated : public std::enable_shared_from_this<CArticulated> {
 public:
  using DrawOverride = std::function<bool(const std::shared_ptr<CArticulated>&, bool draw, std::span<const Blend>)>;
  using BlendChange = std::function<Blend(const std::shared_ptr<CArticulated>&, Blend, ChangeBlend_Timing)>;
  using TimeHook = std::function<void(const std::shared_ptr<CArticulated>&, double& seconds)>;
  using AnimationEnd = std::function<void(const std::shared_ptr<CArticulated>&, double overshoot)>;

  /// Empty, and logged, when the path is empty or the project cannot be loaded.
  static std::shared_ptr<CArticulated> Create(std::string_view path);

  explicit CArticulated(std::shared_ptr<const loaded_project_t> project);

  /// "pack:animation", or an animation's name: in the current pack, as the only one of a pack of that name, or in any.
  /// The name is game text, in code page 932; the project's names are compared in its UTF-8.
  animation_ref_t FindAnimation(std::string_view name) const;
  bool HasAnimation(std::string_view name) const { return static_cast<bool>(FindAnimation(name)); }
  bool SetAnimation(const animation_ref_t& animation, double start_time, bool loop);
  const animation_ref_t& CurrentAnimation() const { return current_; }

  /// Moves time on by so many seconds, when inside a puppet call and playing.
  void Update(double seconds);

  double CurrentTime() const { return time_; }
  double Length() const { return length_; }
  int CurrentFrame() const { return frame_; }
  int FrameCount(const animation_ref_t& animation) const;
  int Fps(const animation_ref_t& animation) const;
  bool IsPlaying() const { return playing_; }
  void SetPlaying(bool playing) { playing_ = playing; }
  void SetSpeed(double speed) { speed_ = speed; }
  double Speed() const { return speed_; }
  void SetInsidePuppetCall(bool inside) { inside_puppet_call_ = inside; }

  void SetDrawOverride(DrawOverride callback) { draw_override_ = std::move(callback); }
  void SetBlendChange(BlendChange callback) { blend_change_ = std::move(callback); }
  void SetTimeHook(TimeHook callback) { time_hook_ = std::move(callback); }
  void SetAnimationEnd(AnimationEnd callback) { animation_end_ = std::move(callback); }
  bool HasAnimationEnd() const { return static_cast<bool>(animation_end_); }

  // Placement. A world position places the model as a card that faces the camera through it.
  void SetWorldPosition(math::Vector3 position);
  void SetScreenPosition(math::Vector3 position);
  void SetScale(math::Vector2 scale);
  void SetRotation(float radians);
  void SetRotationPivot(float ratio);  ///< Of the screen scale; NaN turns about half the model's height.
  void SetMirrorX(bool mirror);
  void SetMirrorY(bool mirror);

  // Colour. Either recolours every vertex.
  void SetColorMultiplier(uint32_t argb);
  void SetAlphaMultiplier(float alpha);
  uint32_t ColorMultiplier() const { return colour_; }
  float AlphaMultiplier() const { return alpha_; }
  void SetBlendRemap(std::optional<std::array<Blend, 5>> remap) { blend_remap_ = remap; }
  void SetShown(bool shown) { shown_ = shown; }

  /// The screen pixels that the normal parts with those blends cover (all of them for none), after placing the model
  /// by the capture. Without such a part it is empty, at the model's screen position.
  math::Rect ScreenRect(const velmo::renderer::capture_t& capture, std::span<const Blend> blends = {});

  /// Draws the parts whose blend is in the sorted list.
  void Draw(CRenderPreprocess& preprocess, std::span<const Blend> blends);

  math::Vector3 ScreenPosition() const { return screen_position_; }
  const std::vector<part_state_t>& Parts() const { return parts_; }
  const std::vector<int>& DrawList() const { return draw_list_; }

  /// Brings the part states up to date with the current frame, and the vertices with the placement.
  void Refresh(const velmo::renderer::capture_t& capture);

 private:
  friend class part_drawer_t;

  bool AdvanceBy(double seconds);
  void SetFrameFromTime();
  void RebuildParts();
  void EvaluateFrame();
  void EvaluateAttributes(part_state_t& state);
  void ComposePart(part_state_t& state);
  void SortParts();
  void PlaceFromWorld(const velmo::renderer::capture_t& capture);
  void ComputeScreenMatrix();
  void ComputeVertices();
  void ComputeColours();
  void DrawParts(CRenderPreprocess& preprocess, std::span<const Blend> blends,
                 const std::shared_ptr<CArticulated>& self);
  const project::settings_t& SettingsOf(const animation_ref_t& animation) const;

  std::shared_ptr<const loaded_project_t> project_;

  DrawOverride draw_override_;
  BlendChange blend_change_;
  TimeHook time_hook_;
  AnimationEnd animation_end_;

  // The external transform.
  math::Matrix screen_matrix_;
  math::Plane screen_plane_;
  math::Vector3 screen_position_;
  math::Vector3 world_position_;
  math::Vector2 screen_scale_{1, 1};
  math::Vector2 requested_scale_{1, 1};
  float rotation_ = 0;
  float pivot_ratio_ = 0;
  bool mirror_x_ = false;
  bool mirror_y_ = false;
  bool placed_from_world_ = false;
  bool transform_changed_ = true;
  math::Rect last_rect_;

  animation_ref_t current_;
  animation_ref_t default_;
  uint32_t animation_serial_ = 0;  ///< Counts `SetAnimation`.
  double speed_ = 1;
  double length_ = 0;
  double time_ = 0;
  int last_frame_ = 0;
  int frame_ = 0;
  bool inside_puppet_call_ = false;
  bool playing_ = false;
  bool looping_ = false;
  bool restart_default_ = false;

  // The part states.
  std::vector<part_state_t> parts_;
  std::vector<int> draw_list_;  ///< Back to front.
  std::optional<std::array<Blend, 5>> blend_remap_;
  uint32_t colour_ = 0xFFFFFFFF;
  float alpha_ = 1;
  bool shown_ = true;
  bool frame_changed_ = true;
  bool parts_changed_ = true;
  bool colours_changed_ = true;
};

}  // namespace articulated
