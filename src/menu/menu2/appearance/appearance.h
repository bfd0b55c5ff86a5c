#pragma once

#include <cstdint>
#include <utility>

#include "menu/menu2/serial.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"

namespace menu2 {

/// Where and how an appearance is drawn: its own coordinates are scaled, then moved to (x, y).
struct DrawParams {
  float x = 0;
  float y = 0;
  float scale = 1;
  float alpha = 1;

  math::Vector2 Transform(math::Vector2 point) const { return {point.x * scale + x, point.y * scale + y}; }
  math::RectF Transform(const math::RectF& r) const {
    return {r.left * scale + x, r.top * scale + y, r.right * scale + x, r.bottom * scale + y};
  }
};

/// The look of one part of a widget, which widgets share. It rebuilds its vertices at the first draw after a change.
///
///     const DrawStateScope scope(false);
///     frame.DrawPrepared({.x = 100, .y = 80});
class CAppearance {
 public:
  virtual ~CAppearance() = default;

  void DrawPrepared(const DrawParams& params) {
    if (std::exchange(dirty_, false)) Update();
    Draw(params);
  }

  uint32_t Serial() const { return serial_.Number(); }

 protected:
  virtual void Update() = 0;
  virtual void Draw(const DrawParams& params) = 0;

  void MarkDirty() { dirty_ = true; }

  /// For setters: only a new value calls for an update.
  template <class T>
  void Change(T& field, const T& value) {
    if (std::exchange(field, value) != value) MarkDirty();
  }

 private:
  CSerial serial_;
  bool dirty_ = true;
};

}  // namespace menu2
