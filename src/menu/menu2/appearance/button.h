#pragma once

#include <array>
#include <memory>

#include "menu/menu2/appearance/appearance.h"
#include "menu/menu2/appearance/image.h"
#include "menu/menu2/geometry.h"

namespace menu2 {

enum class ButtonState { Normal = 0, Lowered, Raised };

/// Something to click, centred on the widget's point.
class CButtonAppearance : public CAppearance {
 public:
  /// The same in every state.
  virtual math::RectF GetRect(const DrawParams& params) const = 0;
  virtual bool HitTest(math::Vector2 point, const DrawParams& params) const { return Contains(GetRect(params), point); }

  ButtonState state = ButtonState::Normal;
};

/// A scroll arrow from the standard images.
class CStandardButtonAppearance : public CButtonAppearance {
 public:
  explicit CStandardButtonAppearance(Arrow kind);

  math::RectF GetRect(const DrawParams& params) const override { return pictures_.front()->GetRect(params); }

 protected:
  void Update() override {}
  void Draw(const DrawParams& params) override { pictures_.at(static_cast<size_t>(state))->DrawPrepared(params); }

 private:
  std::array<std::unique_ptr<CImageAppearance>, 3> pictures_;  ///< By state.
};

}  // namespace menu2
