#pragma once

#include <concepts>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/object/ref.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

/// An effect's type is the number of the pass that draws it. No pass draws this one.
constexpr int logic_effect_type = 16;
constexpr int effect_type_count = logic_effect_type + 1;

// An effect advances, and is drawn, only while its mask shares a bit with the scene's.
constexpr uint32_t normal_effect_mask = 1;
constexpr uint32_t second_effect_mask = 2;  ///< Handed on to whatever an effect that has it creates in its `Update`.
constexpr uint32_t every_effect_mask = 0xFFFFFFFF;
/// The effects that belong to the story scene, and not to a battle below it.
constexpr uint32_t script_effect_mask = 0x80000000;
/// What a 3D scene advances and draws: every effect but the story's.
constexpr uint32_t scene_effect_mask = every_effect_mask & ~script_effect_mask;

/// Anything in the effect list: an object with its own clock, advanced once a frame and drawn in one pass.
/// An effect enters the list as it is constructed, and leaves it when its `Update` answers false.
///
///     SpawnEffect<CSpark>(position).time = -0.2;                        // the list owns it
///     EffectHandle<CPulse> pulse(SpawnEffect<CPulse>(position));        // steered for as long as it lives
///     Ref<CEffectBeam> beam = MakeRef<CEffectBeam>(color);              // kept: it outlives its time in the list
///
/// Effects belong to the main thread.
class CEffect : public RefCounted {
 public:
  // What a holder can tell a live effect. Each class says what they mean to it.
  virtual void SetPos(const math::Vector3& /*position*/) {}
  virtual void SetValue(float /*value*/) {}
  virtual void SetStyle(int /*style*/) {}
  virtual void SetShown(int /*shown*/) {}
  virtual void SetActive(bool /*on*/, int /*detail*/) {}

  /// `time` has already grown by `dt`, which is 0 in the first call. Answers whether the effect goes on.
  virtual bool Update(double dt) = 0;

  virtual void Draw() {}

  /// Adds the rectangles of whatever shines, for the field's glare pass. No caller: that pass makes its streaks from
  /// the scene's image alone, and asks no effect.
  virtual void CollectGlare(std::vector<math::RectF>& /*glares*/) {}

  /// Enters the list, which takes a reference. Nothing happens when it is there already.
  void RegisterEffect();

  /// Leaves the list. That is the end of an effect that nobody keeps.
  void UnregisterEffect();

  bool IsRegistered() const { return index_ != no_index; }

  /// Its slot in the list, or -1.
  int Index() const { return index_; }

  const int type;
  uint32_t updateMask;
  uint32_t drawMask;
  int volume;            ///< Percent, for the sounds that it starts.
  double time;           ///< Seconds since it started; negative while its start is delayed.
  bool started = false;  ///< Its first `Update` has run. It is not drawn before.

 protected:
  explicit CEffect(int type = logic_effect_type, uint32_t update_mask = normal_effect_mask,
                   uint32_t draw_mask = normal_effect_mask, double start_time = 0);
  ~CEffect() override;

 private:
  static constexpr int no_index = -1;

  void LeaveSlot();

  int index_ = no_index;
};

/// Creates an effect that the list owns. The reference is good for setting it up, until the list is next updated.
template <std::derived_from<CEffect> Effect, class... Arguments>
Effect& SpawnEffect(Arguments&&... arguments) {
  return *MakeRef<Effect>(std::forward<Arguments>(arguments)...);
}
