#pragma once

#include <memory>
#include <vector>

#include "platform/math/rect.h"
#include "vlib/node/inputter.h"
#include "vlib/text/basic_string.h"
#include "world/core/cursor_arbiter.h"

class CBalloon;

namespace velmo::battle {

class system_t;

/// A balloon with an explanation when the mouse rests on a region of the screen for the tooltip delay. Elements that
/// have something to say register a region and a text, and keep the handle while it applies. Main thread only.
///
///     source_ = battle->comment_viewer->add_source(rect_, get_bt_text(id));
///     const auto quiet = battle->comment_viewer->hide();  // No comment while the menu is open.
class comment_viewer_t final : public inputter::node_t {
 public:
  /// The cursor over a region that has a comment.
  static constexpr CSRTYPE commented_cursor = 2;

  struct source_t {
    /// In units of the virtual screen, x0, y0 inclusive and x1, y1 exclusive; owned by the element.
    std::weak_ptr<math::RectF> region;
    basic_string_t text;
    double hover_start = 0;  ///< Seconds since start-up; 0 while the mouse is elsewhere.
  };

  explicit comment_viewer_t(system_t& system);
  ~comment_viewer_t();

  /// Null for an empty text.
  [[nodiscard]] std::shared_ptr<source_t> add_source(std::weak_ptr<math::RectF> region, const basic_string_t& text);

  /// Closes the comment, and keeps every comment away while the token lives.
  [[nodiscard]] std::shared_ptr<void> hide();

  void input(core::step_input_t& step) override;

  bool showing() const { return shown_.balloon != nullptr; }

 private:
  struct shown_t {
    std::weak_ptr<source_t> source;
    std::unique_ptr<CBalloon> balloon;
  };

  void close();
  bool follow_shown(const math::Vector2& mouse);
  bool walk_sources(const math::Vector2& mouse);

  system_t* system_;
  std::vector<std::weak_ptr<source_t>> sources_;
  shown_t shown_;
  std::weak_ptr<void> suppression_;
  std::shared_ptr<CSRTYPE> cursor_request_;
};

/// Made over the battle, among its inputters.
std::shared_ptr<comment_viewer_t> make_comment_viewer(system_t& system);

}  // namespace velmo::battle
