/*
 * Shows a text balloon once the pointer has rested on a registered region for the tooltip delay.
 * Each running input step goes one of two ways: an open balloon follows its region, or the sources
 * are walked and their hover times kept. Sources, regions and the suppression token are held
 * weakly, so an entry ends when its element drops its handle. The cursor request is held only
 * while the pointer is over a region with a comment.
 */
#include "battle/hud/comment_viewer.h"

#include <algorithm>
#include <limits>

#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "base/time/timer.h"
#include "battle/system/system.h"
#include "menu/balloon/balloon.h"
#include "platform/math/convert.h"
#include "world/input/container.h"

namespace velmo::battle {
namespace {

constexpr int32_t cursor_key = 0;

// The right and bottom edges lie outside, so of two regions that share an edge only one contains a
// pointer on it.
bool contains(const math::RectF& region, const math::Vector2& p) {
  return region.left <= p.x && p.x < region.right && region.top <= p.y && p.y < region.bottom;
}

/// Where a comment's balloon points: a quarter down the middle of its region, in back-buffer pixels.
math::Point anchor_of(const math::RectF& region) {
  // x is cut to a whole virtual unit before scaling, y only after it. A region from 100 to 201
  // across and 40 to 80 down gives 150 and 50, which is pixel (300, 100) at a scale of 2 with the
  // screen's corner at 0, 0.
  const double x = math::truncate((region.right - region.left) * 0.5 + region.left);
  const double y = (region.bottom - region.top) * 0.25 + region.top;
  return {math::truncate(VirtualScreenRect.left + x * ScreenScale),
          math::truncate(VirtualScreenRect.top + y * ScreenScale)};
}

/// The pointer in units of the virtual screen.
math::Vector2 mouse_of(core::step_input_t& step) {
  const math::Vector2 pixel = step.container->cursor.get().position;
  return {static_cast<float>((pixel.x - VirtualScreenRect.left) / ScreenScale),
          static_cast<float>((pixel.y - VirtualScreenRect.top) / ScreenScale)};
}

}  // namespace

comment_viewer_t::comment_viewer_t(system_t& system) : system_(&system) {}

// Defined here because the header only declares CBalloon, and the unique_ptr needs the complete
// type to destroy it.
comment_viewer_t::~comment_viewer_t() = default;

std::shared_ptr<comment_viewer_t::source_t> comment_viewer_t::add_source(std::weak_ptr<math::RectF> region,
                                                                         const basic_string_t& text) {
  if (text.empty()) return nullptr;
  while (!sources_.empty() && sources_.back().expired()) sources_.pop_back();
  // The returned handle is the only owner; the list just watches it.
  auto source = std::make_shared<source_t>(source_t{std::move(region), text, 0});
  sources_.push_back(source);
  return source;
}

std::shared_ptr<void> comment_viewer_t::hide() {
  if (showing()) {
    close();
    for (const std::weak_ptr<source_t>& entry : sources_) {
      // Without this the balloon could come back in the next walk, as its delay has already
      // passed.
      if (const auto source = entry.lock()) source->hover_start = 0;
    }
  }
  // Overlapping callers share one token, so comments stay away until the last of them lets go.
  std::shared_ptr<void> token = suppression_.lock();
  if (!token) suppression_ = token = std::make_shared<int>(0);
  return token;
}

void comment_viewer_t::close() { shown_ = {}; }

void comment_viewer_t::input(core::step_input_t& step) {
  if (!step.running) return;
  if (!BalloonEnable || !suppression_.expired()) {
    close();
    cursor_request_.reset();
    return;
  }
  const math::Vector2 mouse = mouse_of(step);
  if (showing()) {
    if (follow_shown(mouse)) return;
    (void)hide();  // The token goes at once.
  }
  // This also runs in the step that closed a balloon, so a region the pointer has moved on to
  // starts its delay at once.
  const bool hovered = walk_sources(mouse);
  if (!hovered) {
    cursor_request_.reset();
  } else if (!cursor_request_) {
    cursor_request_ = system_->push_cursor(cursor_key, commented_cursor);
  }
}

bool comment_viewer_t::follow_shown(const math::Vector2& mouse) {
  const std::shared_ptr<source_t> source = shown_.source.lock();
  const std::shared_ptr<math::RectF> region = source ? source->region.lock() : nullptr;
  if (!region || !contains(*region, mouse)) return false;
  const math::Point anchor = anchor_of(*region);
  // The region may move under a resting pointer; the balloon goes with it.
  if (shown_.balloon->GetPosition() != anchor) shown_.balloon->SetPosition(anchor);
  return true;
}

bool comment_viewer_t::walk_sources(const math::Vector2& mouse) {
  const double now = GetAppTime();
  // BalloonTime is in milliseconds: with 500, a hover that began at 10.0 s opens its balloon in
  // the first step at 10.5 s or later.
  const double limit = now - BalloonTime / 1000.0;
  bool hovered = false;
  // This must come first, as the loop uses each locked source without a null check.
  std::erase_if(sources_, [](const std::weak_ptr<source_t>& entry) { return entry.expired(); });
  for (const std::weak_ptr<source_t>& entry : sources_) {
    const std::shared_ptr<source_t> source = entry.lock();
    const std::shared_ptr<math::RectF> region = source->region.lock();
    if (!region || !contains(*region, mouse)) {
      source->hover_start = 0;
      continue;
    }
    hovered = true;
    if (source->hover_start == 0) {
      // 0 means "not hovered", so a hover that begins at time 0 is stored as the smallest positive
      // number.
      source->hover_start = std::max(now, std::numeric_limits<double>::min());
    } else if (source->hover_start <= limit) {
      shown_ = {source, CBalloon::Create(anchor_of(*region), source->text)};
      // Of several ready sources the first registered wins. Later ones keep their old hover times
      // until hide() clears them.
      break;
    }
  }
  return hovered;
}

std::shared_ptr<comment_viewer_t> make_comment_viewer(system_t& system) {
  auto viewer = std::make_shared<comment_viewer_t>(system);
  system.battle_inputters().add(viewer);
  return viewer;
}

}  // namespace velmo::battle
