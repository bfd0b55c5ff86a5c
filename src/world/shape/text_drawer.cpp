/*
 * Draws a text with a font chosen for the current scale, placed by its fit. `lay_out` finds the
 * font and the place at every paint, but measures the text again only when the text, the font or
 * the icons have changed. `paint` then draws the backing, such as a shadow or an outline, and the
 * text over it, both through `draw_text`.
 */
#include "world/shape/text_drawer.h"

#include <utility>

#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "device/graphics/application.h"
#include "platform/gfx/scoped.h"
#include "platform/math/convert.h"

namespace velmo::shape {
namespace {

constexpr float ascent_of_height = 0.85f;
constexpr float middle_of_ascent = 0.6f;

constexpr math::Vector2 in_place[] = {{0, 0}};

float shift_for(fit_x_t fit, float width) {
  if (fit == fit_x_t::center) return width / 2;
  return fit == fit_x_t::right ? width : 0;
}

float shift_for(fit_y_t fit, const D3DFont& font) {
  // For a font 20 high the ascent is 17, so `baseline` moves the text up by 17 and `middle` by
  // 10.2.
  const float ascent = ascent_of_height * static_cast<float>(font.GetHeight());
  switch (fit) {
    case fit_y_t::middle: return middle_of_ascent * ascent;
    case fit_y_t::bottom: return ascent - static_cast<float>(font.GetBaselineOffset());
    case fit_y_t::baseline: return ascent;
    default: return 0;
  }
}

}  // namespace

text_drawer_t::text_drawer_t(std::shared_ptr<font_t> font, math::Vector2 offset) : holder_(std::move(font)) {
  set_offset(offset);
}

text_drawer_t& text_drawer_t::set_font(std::shared_ptr<font_t> font) {
  // A font from the old holder must not be handed to the new one as its previous font in
  // `refresh_font`.
  if (font != holder_) font_ = nullptr;
  holder_ = std::move(font);
  return *this;
}

text_drawer_t& text_drawer_t::set_icon_sheet(const basic_string_t& name, int32_t icon_size) {
  icons_changed_.assign(icon_sheet_, name);
  icons_changed_.assign(icon_size_, icon_size);
  return *this;
}

/// Tells whether the font or its icons are new to this drawer.
bool text_drawer_t::refresh_font(double factor) {
  const Ref<D3DFont> previous = font_;
  font_ = holder_ ? holder_->scaled(factor, previous) : nullptr;
  // `take()` comes before the comparison, so the mark is cleared even when the font is new as
  // well; otherwise the next paint would set the icons up again. Without a font it is not reached,
  // and the change stays noted until there is one.
  if (!font_ || !(icons_changed_.take() || font_ != previous)) return false;

  if (icon_sheet_.empty()) {
    font_->SetBlankUserIcon(icon_size_);
  } else {
    font_->SetUserIcon(GetResourcePath(ResourceKey::Picture, icon_sheet_), icon_size_);
  }
  return true;
}

bool text_drawer_t::lay_out(const graphic::view_t& view) {
  // Kept apart from the test below, where a changed text would cut the evaluation short and skip
  // the refresh.
  const bool new_font = refresh_font(scale().y * view.sy);
  if (!font_) {
    inside_ = nowhere;
    return false;
  }
  if (revalued_.take() || new_font) measured_ = font_->MeasureText(value());

  const auto width = static_cast<float>(measured_.width), height = static_cast<float>(measured_.height);
  const math::Vector2 shift{shift_for(fit_x(), width), shift_for(fit_y(), *font_)};
  // The shift is taken off after the transform, because it is measured with a font that already
  // has its final scale, and so is in pixels.
  const math::Vector2 corner = view.transform(offset() + center()) - shift;
  inside_ = {corner.x, corner.y, corner.x + width, corner.y + height};
  return true;
}

void text_drawer_t::paint(const graphic::view_t& view) {
  if (!lay_out(view)) return;
  gfx::AlphaTest& alpha_test = D3D_State().alpha_test;
  const gfx::Scoped visible_only(alpha_test, {alpha_test.enabled, gfx::Compare::Greater, 0});
  paint_backing(view);
  draw_text(view.tint(color()), in_place);
}

void text_drawer_t::draw_text(uint32_t color, std::span<const math::Vector2> offsets, uint32_t extra_flags) {
  // The extra flags last for this call only, so the text that follows its backing shows its colour
  // codes and icons again.
  const gfx::Scoped flags(font_->flags, font_->flags | extra_flags);
  font_->colour = color;
  font_->pending_colour = 0;
  font_->Draw(math::truncate(inside_.left + 0.5f), math::truncate(inside_.top + 0.5f), offsets, value());
}

namespace detail {

supplemental_text_drawer_t::supplemental_text_drawer_t(std::shared_ptr<font_t> font, const basic_string_t& text,
                                                       math::Vector2 offset)
    : text_drawer_t(std::move(font), offset) {
  set_value(text);
}

supplemental_text_drawer_t& supplemental_text_drawer_t::set_second_color(uint32_t color) {
  second_color_ = color;
  return *this;
}

void supplemental_text_drawer_t::paint_backing(const graphic::view_t& view) {
  const uint32_t color = view.tint(second_color_);
  // A second colour that is fully transparent, by itself or through the view, saves drawing the
  // copies.
  if (argb::alpha(color) != 0) draw_text(color, offsets(), font_flag::ignore_colours | font_flag::hide_icons);
}

}  // namespace detail

std::span<const math::Vector2> shadowing_text_drawer_t::offsets() const {
  static const math::Vector2 shadow[] = {{static_cast<float>(ScreenScale), static_cast<float>(ScreenScale)}};
  return shadow;
}

std::span<const math::Vector2> bordering_text_drawer_t::offsets() const {
  // The diagonal copies are one pixel off on both axes and the straight ones two pixels on one,
  // which rounds the corners of the outline.
  static constexpr math::Vector2 outline[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-2, 0}, {0, -2}, {2, 0}, {0, 2}};
  return outline;
}

}  // namespace velmo::shape
