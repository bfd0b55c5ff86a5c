#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/object/ref.h"
#include "device/sprite/sprite_data.h"
#include "device/sprite/sprite_list.h"
#include "platform/gfx/texture_stage.h"
#include "platform/math/bounds.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/result.h"

namespace sprite_flag {

constexpr uint32_t auto_draw = 0x1;  ///< `ISprite::DrawAll` draws it.
constexpr uint32_t mirror_x = 0x2;
constexpr uint32_t mirror_y = 0x4;
constexpr uint32_t playing = 0x8;
constexpr uint32_t looping = 0x10;
constexpr uint32_t point_mip_filter = 0x1000;

// For `ISprite::DrawTransformed` only.
constexpr uint32_t upright = 0x400;  ///< It stands in the world, and does not lie flat on the screen.
constexpr uint32_t lit = 0x800;
constexpr uint32_t any_depth = 0x10000;  ///< Cells outside the viewport's depth range are drawn too.

}  // namespace sprite_flag

/// Plays the animations of one sprite file, on the screen or in the scene. The frame step advances every sprite that is
/// not paused. Main thread only.
///
///     const auto sprite = ISprite::Create("cursor");
///     sprite->position = {320, 200};
///     sprite->SetAnimation("blink", sprite_flag::playing | sprite_flag::looping | sprite_flag::auto_draw);
class ISprite {
 public:
  ISprite() = default;
  virtual ~ISprite() = default;

  /// A copy shares the data and goes on playing from the same point.
  ISprite(const ISprite& other) { *this = other; }
  ISprite& operator=(const ISprite&) = default;

  /// Null when `Load` fails.
  static std::unique_ptr<ISprite> Create(std::string_view name, int mip_levels = 1);

  /// Takes a name in the sprite folder. Sprites of one file share its data.
  bool Load(std::string_view name, int mip_levels = 1);

  /// Null until a file is loaded.
  const SpriteData* GetData() const { return data_.get(); }

  /// An index into the data's animations, or -1. Case does not matter.
  int FindAnimation(std::string_view name) const;

  /// Starts an animation, `start_time` seconds in, and replaces all flags. An unknown one changes nothing.
  bool Play(int animation, uint32_t new_flags, double start_time = 0);
  bool SetAnimation(std::string_view name, uint32_t new_flags, double start_time = 0);

  /// As the file spells it; empty before the first animation.
  std::string_view GetAnimationName() const;

  /// In seconds: of the named animation, or of the current one. 0 for an unknown one.
  double GetAnimationLength(std::optional<std::string_view> name = std::nullopt) const;

  /// The points that the file gives for the current frame, in texels from the origin.
  std::span<const math::Point> GetReferencePoints() const;

  /// False without data, and when a callback stopped it; the sprite may be gone then.
  bool Update(double seconds);
  static void UpdateAll(double seconds);

  /// Draws the current frame on the screen. `apply_blend` sets each cell's blend factors, and leaves them set.
  void Draw(bool apply_blend = true);
  static void DrawAll();

  /// Draws the cells of the current frame whose blend mode is `pass` into the scene, with the caller's blending.
  platform::Result DrawTransformed(uint32_t pass);
  /// The sphere around the corners of the current frame's cells where `DrawTransformed` stands them in the world, seen
  /// by the current camera. Without data or cells, a sphere of radius 0 at the sprite's place.
  math::Sphere SceneBounds() const;

  uint32_t flags = 0;   ///< Of `sprite_flag`.
  bool paused = false;  ///< `UpdateAll` and `DrawAll` pass it by.
  float rate = 0;       ///< The speed of playback. Starting an animation makes it 1.
  double elapsed = 0;   ///< Seconds since the animation began or was last rewound.
  int32_t currentFrame = 0;

  math::Vector3 position;     ///< On the screen or in the world.
  math::Vector3 worldOffset;  ///< How far its animations have moved it in the world.
  math::Vector2 scale;
  float rotation = 0;  ///< Clockwise on the screen, in radians.
  /// How far above the origin it turns, in texels. NaN means the middle of the frame's first cell.
  float rotationPivotY = std::numeric_limits<float>::quiet_NaN();

  uint32_t colour = 0;
  uint32_t blendMode = sprite_blend::by_texture;  ///< Overrides the textures, except the additive and the darkening.
  gfx::Filter filter = gfx::Filter::None;         ///< For `Draw`. `None` leaves the sampler as it is.

  // For `DrawTransformed`.
  float cameraOffset = 0;  ///< How far it is moved towards the eye.
  float pixelsPerUnit = 64;
  float depthStep = 1;  ///< How far the cells of a frame lie apart.
  float lightIntensity = 1;

  math::Rect bounds;   ///< What the last `Draw` covered, before any rotation.
  bool drawn = false;  ///< Since its last update.

  std::array<int32_t, 64> userValues{};
  uint32_t serial = NextSerial();
  static uint32_t NextSerial();

  // A callback answers true to go on. It may start another animation or replace the callbacks.
  std::function<bool(ISprite&, double advanced_seconds)> onAdvance;
  std::function<bool(ISprite&, double seconds_left_over)> onEnd;
  /// Gets the label's letter, from 0 for a. False deletes the sprite, so only a sprite that owns itself may say so.
  std::function<bool(ISprite&, int label)> onLabel;

 private:
  struct Playback {
    const SpriteAnimation* animation = nullptr;
    size_t streamCursor = 0;  ///< The command after the current frame list.
    size_t listCursor = 0;
    bool inList = false;
    uint32_t frameDuration = default_frame_duration;  ///< In milliseconds; the three clocks are in seconds.
    double listLength = 0;
    double listTime = 0;
    double frameTime = 0;
    math::Vector3 moveDelta;  ///< For each frame.
    int moveFrames = 0;
    int movesDone = 0;
  };

  enum class Progress { Going, Finished, Stopped };

  bool Advance(double seconds, bool first_step);
  Progress CrossBoundaries(double seconds, bool first_step);
  bool FinishList();
  Progress Rewind();
  void BeginList();
  int OpenFrameList();
  math::Vector3 TakeMovement();
  bool PlayDueFrames(bool due_at_once);
  bool PlayEvents(bool with_sounds);
  bool CallLabel(int label);
  void ShowNextFrame();
  void Move(math::Vector3 distance);
  uint16_t CommandAt(size_t cursor) const { return playback_.animation->commands[cursor]; }

  Ref<SpriteData> data_;
  Playback playback_;
  SpriteList::Entry entry_{*this};
};
