/*
 * Measures, aligns and draws the labels of grid cells, and asks for their balloons. The default
 * draw picks a colour by the draw state and leaves the rest to DrawLabel, which adds the label's
 * offset to the cell's corner. The item keeps that offset between draws and measures again only
 * when its revision, the font or the cell's size differs.
 */
#include "menu/menu2/grid/item.h"

#include <algorithm>

#include "menu/menu2/geometry.h"
#include "menu/menu2/widget/widgets.h"

namespace menu2 {
namespace {

constexpr float deepest_balloon_anchor = 16;  ///< Below the top of the cell.

}  // namespace

math::Vector2 MeasureLabel(const D3DFont& font, std::string_view label) {
  return ToVector(font.MeasureText(label, (font.flags & ~font_flag::mode_mask) | font_flag::measure_icons));
}

CMenu2Item::CMenu2Item(uint32_t flags, std::string_view label, uint32_t colour, intptr_t value,
                       std::string_view balloon)
    : CMenu2Item(flags, label, value, balloon) {
  // Halving rounds down, so a channel of 255 becomes 127; alpha stays as it is.
  colors = {colour, colour,
            MakeColor(argb::red(colour) / 2, argb::green(colour) / 2, argb::blue(colour) / 2, argb::alpha(colour))};
}

math::Vector2 CMenu2Item::LabelOffset(const D3DFont& font, math::Vector2 cell) const {
  if ((flags & cell_flag::alignment) == cell_flag::align_top) return {};

  std::optional<LayoutCache>& cache = layout_cache_;
  if (!cache || cache->revision != revision || cache->font != &font || cache->cell != cell) {
    // A label of 60 by 16 in a cell of 100 by 20 leaves 40 by 4, so centring puts it at 20, 2. The
    // room is negative for a label that is too big, and a right-aligned one then starts left of
    // the cell.
    const math::Vector2 room = cell - MeasureLabel(font, label);
    const float across = Has(cell_flag::align_centre) ? 0.5f : Has(cell_flag::align_right) ? 1 : 0;
    const float down = Has(cell_flag::align_top) ? 0 : Has(cell_flag::align_bottom) ? 1 : 0.5f;
    cache = {revision, &font, cell, {room.x * across, room.y * down}};
  }
  return cache->offset;
}

void CMenu2Item::DrawLabel(const SDrawParam& param, uint32_t colour, math::Vector2 offset) {
  D3DFont& font = *param.font;
  font.colour = colour;
  font.pending_colour = 0;
  const math::Vector2 at = param.item->LabelOffset(font, {param.w, param.h}) + math::Vector2{param.x, param.y} + offset;
  font.DrawText(RoundPixel(at.x), RoundPixel(at.y), param.item->label);
}

void CMenu2Item::CDefaultDraw::operator()(const CMenu2&, const SDrawParam& param) const {
  DrawLabel(param, param.item->colors.at(static_cast<size_t>(param.state)));
}

uint32_t CMenu2Item::CDefaultBalloon::operator()(const CMenu2&, const SBalloonParam& param) const {
  if (!param.item || param.item->balloonText.empty()) return 0;
  // A cell 20 high has its anchor 10 below its top, one 60 high only 16.
  const math::Vector2 anchor{param.x + param.w / 2, param.y + std::min(param.h / 2, deepest_balloon_anchor)};
  return GetWidgets().RequestTextBalloon(param.item->balloonText, anchor);
}

}  // namespace menu2
