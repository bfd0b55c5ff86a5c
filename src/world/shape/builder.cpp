/*
 * Creates drawers of several kinds and hands each to the display through `make`, whose rising
 * order puts later ones on top. Frames take the size set at the time of the call, so a later
 * `set_size` leaves them as they are. A bar is assembled from the same calls, from the bottom up.
 */
#include "world/shape/builder.h"

#include "platform/image/argb.h"

namespace velmo::shape {

std::shared_ptr<shell_drawer_t> builder_t::shell(const basic_string_t& style) {
  return make<shell_drawer_t>(size_, style);
}

std::shared_ptr<balloon_drawer_t> builder_t::balloon() { return make<balloon_drawer_t>(size_); }

std::shared_ptr<panel_drawer_t> builder_t::panel(math::Vector2 offset, math::Vector2 size, uint32_t color) {
  return make<panel_drawer_t>(offset, size, color);
}

std::shared_ptr<panel_gauge_drawer_t> builder_t::panel_gauge(math::Vector2 offset, math::Vector2 size, uint32_t color) {
  return make<panel_gauge_drawer_t>(offset, size, color);
}

std::shared_ptr<shadowing_text_drawer_t> builder_t::shadowing_text(std::shared_ptr<font_t> font,
                                                                   const basic_string_t& text, math::Vector2 position) {
  return make<shadowing_text_drawer_t>(std::move(font), text, position);
}

std::shared_ptr<bordering_text_drawer_t> builder_t::bordering_text(std::shared_ptr<font_t> font,
                                                                   const basic_string_t& text, math::Vector2 position) {
  return make<bordering_text_drawer_t>(std::move(font), text, position);
}

void builder_t::bar(const bar_t& bar) {
  constexpr math::Vector2 shadow{1, 1};
  panel(bar.position + shadow, bar.size, argb::black);

  // A full bar is one panel in the fill colour and needs no gauge. A limit of 0 with a value of 0
  // counts as full too.
  const bool full = bar.value >= bar.limit;
  panel(bar.position, bar.size, full ? bar.fill_color : bar.background_color);
  // Values under 1 show the background alone. With a limit of 200, a value of 50 goes on to a
  // gauge over about the right quarter.
  if (full || bar.value < 1) return;
  panel_gauge(bar.position, bar.size, bar.fill_color)
      ->set_direction(dir_t::left)
      .set_limitted_value(bar.value, 0, bar.limit);
}

}  // namespace velmo::shape
