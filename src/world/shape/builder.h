#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/math/vector.h"
#include "vlib/text/basic_string.h"
#include "world/shape/balloon_drawer.h"
#include "world/shape/font.h"
#include "world/shape/panel_drawer.h"
#include "world/shape/segments_text_drawer.h"
#include "world/shape/shell_drawer.h"
#include "world/shape/text_drawer.h"

namespace velmo::shape {

/// A gauge over its background and a shadow, which fills from the right.
struct bar_t {
  math::Vector2 position;  ///< Of its middle.
  math::Vector2 size;
  double limit = 0;
  uint32_t fill_color = 0;
  uint32_t background_color = 0;
  double value = 0;
};

/// Adds drawers to a display, each on top of the ones before. The display owns them, and must outlive the builder.
///
///     builder_t builder(*display, {200, 80});
///     builder.shell("_friend");
///     builder.shadowing_text(font, "Mira", {0, -10});
class builder_t {
 public:
  /// The size is that of its frames.
  explicit builder_t(segments_text_drawer_t& display, math::Vector2 size = {}) : display_(display), size_(size) {}

  math::Vector2 size() const { return size_; }
  void set_size(math::Vector2 size) { size_ = size; }

  std::shared_ptr<shell_drawer_t> shell(const basic_string_t& style = {});
  std::shared_ptr<balloon_drawer_t> balloon();
  std::shared_ptr<panel_drawer_t> panel(math::Vector2 offset, math::Vector2 size, uint32_t color);
  std::shared_ptr<panel_gauge_drawer_t> panel_gauge(math::Vector2 offset, math::Vector2 size, uint32_t color);
  std::shared_ptr<shadowing_text_drawer_t> shadowing_text(std::shared_ptr<font_t> font, const basic_string_t& text,
                                                          math::Vector2 position);
  std::shared_ptr<bordering_text_drawer_t> bordering_text(std::shared_ptr<font_t> font, const basic_string_t& text,
                                                          math::Vector2 position);
  void bar(const bar_t& bar);

 private:
  template <class Drawer, class... Arguments>
  std::shared_ptr<Drawer> make(Arguments&&... arguments) {
    auto drawer = std::make_shared<Drawer>(std::forward<Arguments>(arguments)...);
    drawer->set_order(++order_);
    display_.add_segment(drawer);
    return drawer;
  }

  segments_text_drawer_t& display_;
  math::Vector2 size_;
  int32_t order_ = 0;
};

}  // namespace velmo::shape
