/*
 * Runs the one balloon from request to drawing: a request waits out its delay, its factory then
 * makes the balloon, and both stages carry the change count of the widget list as a stamp. When
 * the count has moved on, `AdvanceBalloon` drops whichever is there.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "base/settings/options.h"
#include "device/graphics/state/guards.h"
#include "menu/frame/draw_scope.h"
#include "menu/menu2/geometry.h"
#include "menu/menu2/widget/widgets.h"

namespace menu2 {

uint32_t CWidgets::RequestBalloon(BalloonFactory factory, math::Vector2 anchor) {
  DropBalloon();
  if (!BalloonEnable || !factory) return 0;
  const uint32_t id = last_request_id_ = NextNonZero(last_request_id_);
  // A `BalloonTime` of 500 waits 0.5 seconds; a negative one counts as 0, and the balloon is made
  // at the next advance.
  balloon_request_ = {id, std::move(factory), anchor, std::max(BalloonTime, 0) / 1000.0};
  StampBalloon();
  return id;
}

uint32_t CWidgets::RequestTextBalloon(std::string_view text, math::Vector2 anchor) {
  // The text is copied into the factory, which runs after the delay, when the view may no longer
  // be valid.
  const auto make = [text = std::string(text)](math::Point at) {
    const FullSizeTextureScope full_size;
    return CBalloon::Create(at, text);
  };
  return RequestBalloon(text.empty() ? BalloonFactory() : make, anchor);
}

void CWidgets::CancelBalloon(uint32_t id) {
  if (id == 0 || id == balloon_id_) {
    DropBalloon();
  } else if (balloon_request_ && balloon_request_->requestId == id) {
    balloon_request_.reset();
  }
}

void CWidgets::DropBalloon() {
  balloon_request_.reset();
  balloon_.reset();
  balloon_id_ = 0;
}

void CWidgets::StampBalloon() {
  // Sorting counts as a change itself, so a pending sort must come before the stamp, or the next
  // check would drop the balloon.
  SortIfNeeded();
  balloon_stamp_ = ChangeCount();
}

void CWidgets::AdvanceBalloon(double step) {
  if (balloon_request_ && (balloon_request_->delay -= step) <= 0) ShowRequestedBalloon();
  if (!balloon_ && !balloon_request_) return;

  // A balloon never outlives a change of the screen that it belongs to.
  SortIfNeeded();
  if (ChangeCount() != balloon_stamp_ || !BalloonEnable) DropBalloon();
}

void CWidgets::ShowRequestedBalloon() {
  const SBalloonRequest request = *std::exchange(balloon_request_, std::nullopt);
  balloon_ = BalloonEnable ? request.factory({RoundPixel(request.anchor.x), RoundPixel(request.anchor.y)}) : nullptr;
  if (balloon_) balloon_->flags |= balloon_flag::owner_draws;
  balloon_id_ = balloon_ ? request.requestId : 0;
  StampBalloon();
}

void CWidgets::DrawBalloon() {
  if (!balloon_) return;
  gfx::State& state = D3D_State();
  const gfx::Scoped depth(state.depth, {.test = false, .write = false});
  const gfx::Scoped alpha_test(state.alpha_test, {.enabled = true, .compare = gfx::Compare::Greater});
  const velmo::graphic::scoped_filter_t filter(gfx::Filter::Point);
  const DrawDepthScope in_front(0);
  balloon_->Draw();
}

}  // namespace menu2
