#pragma once

#include <cstdint>
#include <memory>

#include "menu/menu2/serial.h"
#include "menu/menu2/widget/input_event.h"
#include "platform/math/vector.h"

namespace menu2 {

enum class WarpRequest { None = 0, Glide, Jump };

/// Something on the screen that `CWidgets` draws and gives input, for as long as its maker's shared pointer lives.
/// A new widget enters at the front of the top group and asks for the pointer. It gets input once it has been drawn.
///
/// A plain one serves a modal screen as the marker of its group, which all widgets made afterwards join:
///
///     marker = std::make_shared<CWidget>();
///     marker->drawn = marker->visible = false;
///     GetWidgets().Raise(*marker);
///     GetWidgets().floorGroup = marker->Group();  // hides all that was there before
class CWidget : public std::enable_shared_from_this<CWidget> {
 public:
  struct GroupSortFunc {
    bool operator()(const CWidget& a, const CWidget& b) const { return a.group_ > b.group_; }
  };

  explicit CWidget(math::Vector2 position = {});
  virtual ~CWidget();

  /// Rises with the order of making.
  uint32_t Id() const { return serial_.Number(); }
  math::Vector2 GetPosition() const { return position_; }
  /// Higher groups lie above lower ones.
  uint32_t Group() const { return group_; }
  /// Whether it was in the top group when the order was last read.
  bool IsActive() const { return active_; }

  /// Showing it brings the first visible widget to the front.
  void SetVisible(bool now_visible);
  /// Within its group. False when it is not visible.
  bool BringToFront();
  void RaiseGroup();
  /// False for null.
  bool JoinGroupOf(const CWidget* other);
  bool IsFrontOfGroup() const;

  void RequestPointerWarp();
  void CancelPointerWarp() { warpRequest = WarpRequest::None; }

  bool drawn = true;    ///< It takes part in drawing.
  bool visible = true;  ///< It takes part in input and in the focus cycle, and may come to the front.
  WarpRequest warpRequest = WarpRequest::Glide;
  bool warpForce = false;  ///< The request holds even when the player has switched such moves off.

 protected:
  /// Moves the pointer onto the widget. False leaves the job to those behind.
  virtual bool WarpPointer(bool /*jump*/, bool /*force*/) { return false; }
  virtual void Draw() {}
  /// Answers `flags`, the `input_result` bits of the widgets in front, with its own added.
  virtual uint32_t Input(const SInputEvent& /*event*/, uint32_t flags) { return flags; }
  virtual void OnActivate(bool /*active*/) {}
  virtual void OnFocus(bool /*focused*/) {}

  /// Hold this around a callback, which may let go of the widget. Empty while the widget is made or destroyed.
  std::shared_ptr<CWidget> KeepAlive() { return weak_from_this().lock(); }

  math::Vector2 position_;

 private:
  friend class CWidgets;

  CSerial serial_;
  uint32_t group_;
  bool active_ = false;
  uint32_t draw_frame_ = 0;  ///< The last pass that drew it.
};

}  // namespace menu2
