#pragma once

#include <array>
#include <cstdint>

#include "menu/menu2/appearance/appearance.h"
#include "menu/menu2/appearance/quad.h"
#include "menu/menu2/widget/advancable.h"
#include "menu/menu2/widget/draw_state.h"
#include "platform/math/vector.h"

namespace menu2 {

/// The mark of a menu's current cell, whose top left corner is the widget's point.
class CCursorAppearance : public CAppearance {
 public:
  explicit CCursorAppearance(math::Vector2 size) : size_(size) {}

  void SetSize(math::Vector2 size) { Change(size_, size); }
  math::Vector2 GetSize() const { return size_; }

  /// Starts any animation over. Menus call it whenever they place the cursor.
  virtual void Reset() {}

  DrawState state = DrawState::Focused;
  bool steady = false;  ///< It is not to be animated.

 private:
  math::Vector2 size_;
};

/// A blue glow that pulses, and shows only in the focused menu.
class CStandardCursorAppearance : public CCursorAppearance, public CAdvancable {
 public:
  explicit CStandardCursorAppearance(math::Vector2 size = {}) : CCursorAppearance(size) {}

  void Reset() override { time_ = 0; }
  void Advance(double step) override { time_ += step; }

  std::array<uint32_t, draw_state_count> colors{0xFF0000A0, 0x000000A0, 0x000000A0};  ///< By `DrawState`.

 protected:
  void Update() override;
  void Draw(const DrawParams& params) override;

  /// Seconds since the last `Reset`.
  double Time() const { return time_; }

 private:
  Quad quad_;
  double time_ = 0;
};

}  // namespace menu2
