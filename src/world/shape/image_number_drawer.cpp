/*
 * Spells a number as a row of pictures and draws them under its own scale. Two flags defer the
 * work to the next paint: `revalued_` makes it choose the pictures again, `moved_` only makes it
 * place them again. New pictures are always placed before they are drawn, because they start out
 * at a zero offset.
 */
#include "world/shape/image_number_drawer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "gamedata/tables/images.h"

namespace velmo::shape {
namespace {

// `end` is where the row stops. Three digits that each advance by 10 from 0 end at 30, so a right
// fit shifts them by -30 and a centred one by -15.
float shift_for(fit_x_t fit, float end) {
  if (fit == fit_x_t::left) return 0;
  return fit == fit_x_t::right ? -end : -end / 2;
}

float shift_for(fit_y_t fit, float top, float bottom) {
  switch (fit) {
    case fit_y_t::top: return 0;
    case fit_y_t::middle: return -(bottom - top) / 2;
    case fit_y_t::bottom: return -(bottom - top);
    default: return top;
  }
}

}  // namespace

image_number_drawer_t::image_number_drawer_t(int32_t first_digit_base, int32_t other_digit_base, math::Vector2 offset)
    : first_digit_base_(first_digit_base), other_digit_base_(other_digit_base) {
  set_offset(offset);
}

image_number_drawer_t& image_number_drawer_t::set_affixes(int32_t prefix_id, int32_t suffix_id) {
  // Going through `revalued_` lets the next paint know that the row has to be spelled again.
  revalued_.assign(prefix_id_, prefix_id);
  revalued_.assign(suffix_id_, suffix_id);
  return *this;
}

image_number_drawer_t::glyph_t image_number_drawer_t::make_glyph(const bt_image_t* definition) {
  auto image = std::make_unique<image_drawer_t>(math::Vector2{}, definition);
  // NaN in the table stands for no advance of its own, and the width of the picture serves
  // instead.
  const float advance = definition && !std::isnan(definition->advance) ? definition->advance : image->size().x;
  const float step = advance - image->center().x;
  return {std::move(image), step};
}

std::vector<image_number_drawer_t::glyph_t> image_number_drawer_t::spell() const {
  std::vector<glyph_t> glyphs;
  if (prefix_id_ != 0) glyphs.push_back(make_glyph(battle::find_image_info(prefix_id_)));
  int32_t base = first_digit_base_;
  for (const char digit : std::to_string(value())) {
    const bt_image_t* definition = battle::find_image_info(base + (digit - '0'));
    // A digit without a picture is left out and does not use up the first set.
    if (!definition) continue;
    glyphs.push_back(make_glyph(definition));
    // With bases 100 and 200, the value 305 takes pictures 103, 200 and 205.
    base = other_digit_base_;
  }
  if (suffix_id_ != 0) glyphs.push_back(make_glyph(battle::find_image_info(suffix_id_)));
  return glyphs;
}

// Needs at least one glyph, which `place_glyphs` checks first. The vertical fit spans the highest
// top and the lowest bottom in the row, affixes included.
math::Vector2 image_number_drawer_t::first_offset() const {
  const float start = glyphs_.front().image->center().x;
  float end = start;
  float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
  for (const auto& [image, step] : glyphs_) {
    end += step;
    top = std::min(top, image->center().y);
    bottom = std::max(bottom, image->center().y + image->size().y);
  }
  return offset() + center() + math::Vector2{start + shift_for(fit_x(), end), shift_for(fit_y(), top, bottom)};
}

void image_number_drawer_t::place_glyphs() {
  if (glyphs_.empty()) return;

  // Small digits stand on the same line as the large one before them.
  const float height_difference = glyphs_.front().image->size().y - glyphs_.back().image->size().y;
  // With a first picture 40 high and a last one 24 high, the drop is 15. It compares the ends of
  // the row, so an affix there counts in place of a digit.
  const float drop = first_digit_base_ != other_digit_base_ ? height_difference - 1 : 0;

  const math::Vector2 first = first_offset();
  math::Vector2 pen = first;
  for (const auto& [image, step] : glyphs_) {
    image->set_offset(pen).set_round(round());
    // The drop is added to the first height and not to the pen's, so it does not build up along
    // the row.
    pen = {pen.x + step, first.y + drop};
  }
}

void image_number_drawer_t::paint(const graphic::view_t& view) {
  const bool respelled = revalued_.take();
  if (respelled) glyphs_ = spell();  // The old pictures keep their textures loaded meanwhile.
  // `moved_` is taken first so that it is cleared after a respelling too. The other way round, the
  // short circuit would leave it raised and the next paint would place the row again.
  if (moved_.take() || respelled) place_glyphs();

  const graphic::view_t scaled = view.placed({.sx = scale().x, .sy = scale().y});
  for (const glyph_t& glyph : glyphs_) glyph.image->draw(scaled);
}

}  // namespace velmo::shape
