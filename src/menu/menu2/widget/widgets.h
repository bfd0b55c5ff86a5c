#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "menu/balloon/balloon.h"
#include "menu/menu2/widget/base_container.h"
#include "menu/menu2/widget/input_reader.h"
#include "menu/menu2/widget/widget.h"

namespace menu2 {

using BalloonFactory = std::function<std::unique_ptr<CBalloon>(math::Point anchor)>;

struct SBalloonRequest {
  uint32_t requestId = 0;
  BalloonFactory factory;
  math::Vector2 anchor;
  double delay = 0;  ///< Seconds left.
};

/// Every live widget, from front to back: higher groups first, and within a group the one that came or was brought to
/// the front last. The widgets of the top group are active and get the input, and the first of all has the focus.
/// They are told so when the order is next read, and may change the list from any call.
class CWidgets final : public CBaseContainer<CWidget, CWidget::GroupSortFunc> {
 public:
  CWidgets() { ResetInput(); }

  // The frame step calls these three, in this order.

  /// Hands out the frame's input, moves the pointer for those who asked, times the balloon, and advances the
  /// advancables.
  void Advance(double step);
  /// From back to front. A group hides the groups below it even where it is translucent.
  void DrawAll();
  void NextDrawFrame();

  // Order. Every change ends the balloon.

  /// 1 when there are no widgets.
  uint32_t GetTopGroup();
  /// Gives the widget a new group of its own, above all others.
  void Raise(CWidget& widget);
  /// Lifts the widget's whole group above all others, with the widget in front.
  void RaiseGroup(CWidget& widget);
  void JoinGroup(CWidget& widget, const CWidget& other);
  /// Within its group. False when it would have to move and is not visible.
  bool BringToFront(const CWidget& widget);
  void BringFirstVisibleToFront();
  bool IsFrontOfGroup(const CWidget& widget);

  // These bring another visible grid menu of the group to the front, in a ring in the order of their making, and
  // answer it; or the current widget if there is no other. Null stands for the front widget.
  CWidget* FocusNext(CWidget* current = nullptr) { return CycleFocus(current, true); }
  CWidget* FocusPrevious(CWidget* current = nullptr) { return CycleFocus(current, false); }

  // Input

  /// What is held now counts for nothing until it has been released. Acts once between two frames with input.
  void ResetInput();
  /// The next frame reports a real move of the pointer.
  void ForgetPointer() { reader_.ForgetPointer(); }
  /// Has the next frames look for a widget whose `warpRequest` is set.
  void ExpectPointerWarp() { warp_countdown_ = warp_frames; }

  // The one balloon. A request replaces it after the player's balloon delay, and answers an id, or 0 when refused.

  uint32_t RequestBalloon(BalloonFactory factory, math::Vector2 anchor);
  uint32_t RequestTextBalloon(std::string_view text, math::Vector2 anchor);
  /// 0 stands for any.
  void CancelBalloon(uint32_t id = 0);
  /// Null while none is shown.
  const CBalloon* Balloon() const { return balloon_.get(); }

  uint32_t floorGroup = 0;     ///< Lower groups are not drawn.
  bool resendPointer = false;  ///< Set it after changing what lies under the pointer.

 private:
  static constexpr int warp_frames = 2;

  void OnRemoved() override;
  void OnSorted() override { UpdateActive(); }
  void UpdateActive();
  CWidget* FirstWronglyActive();
  void UpdateFocus();
  void Rearranged();
  CWidget* CycleFocus(CWidget* current, bool forwards);

  void RouteInput(const DIApplication& input);
  void Dispatch(const SInputEvent& event, uint32_t top_group);
  void DeliverPointerWarp();
  bool WasDrawn(const CWidget& widget) const { return widget.draw_frame_ == last_drawn_frame_; }
  /// In the last completed draw pass.
  bool AnyDrawn();

  bool ProbeStencil();
  bool IsDue(const CWidget& widget) const;
  void DrawWidget(CWidget& widget) const;
  int CountGroups();
  void DrawMasked(int group_count);
  void TraverseLayers(int group_count, const std::function<void(CWidget&, uint32_t layer)>& visit);

  void AdvanceBalloon(double step);
  void ShowRequestedBalloon();
  void StampBalloon();
  void DropBalloon();
  void DrawBalloon();

  uint32_t top_group_ = 1;
  CWidget* focus_ = nullptr;

  CInputReader reader_;
  bool input_used_ = true;
  bool hover_ = false;
  int warp_countdown_ = 0;

  std::optional<int> stencil_max_;  ///< 0 without a stencil buffer; unset until probed.
  uint32_t draw_frame_ = 2;
  uint32_t last_drawn_frame_ = 1;

  std::optional<SBalloonRequest> balloon_request_;
  std::unique_ptr<CBalloon> balloon_;
  uint32_t balloon_id_ = 0;
  uint32_t balloon_stamp_ = 0;  ///< The change count that the balloon or the request belongs to.
  uint32_t last_request_id_ = 0;
};

CWidgets& GetWidgets();

}  // namespace menu2
