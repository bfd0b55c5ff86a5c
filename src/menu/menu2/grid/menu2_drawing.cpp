/*
 * Draws the menu from back to front: frame, bars, arrows, cursor, cells and headers, with a hook
 * for the owner before and after. Sizes and placements are settled first by AutoSize and
 * UpdateDecorations, and the drawing methods then read the stored results. The cells and the
 * headers go through the owner's drawItem, one call for each item, with the clip and position
 * handed along in the parameters.
 */
#include "device/graphics/state/guards.h"
#include "menu/menu2/grid/menu2.h"

namespace menu2 {

void CMenu2::Draw() {
  const auto alive = KeepAlive();
  const auto prepare = [this] {
    AutoSize();
    UpdateDecorations();
  };
  if (onPreDraw) {
    // The hook gets a menu with settled sizes. As it may change the menu, everything is prepared
    // once more after it; when it answers false, nothing is drawn and onPostDraw is not called
    // either.
    prepare();
    const gfx::Scoped texture(D3D_State().textures[0]);
    if (!onPreDraw(*this)) return;
  }

  prepare();
  if (options_.showFrame && frame_appearance_) frame_appearance_->DrawPrepared(frameTransform_);
  DrawDecorations();
  if (GetFont()) DrawContents();

  if (onPostDraw) {
    const gfx::Scoped texture(D3D_State().textures[0]);
    onPostDraw(*this);
  }
}

void CMenu2::DrawDecorations() {
  const velmo::graphic::scoped_filter_t filter(FilterForScale(decorationScale_));
  const auto draw = [](const auto& decoration) {
    if (decoration.Shows()) decoration.appearance->DrawPrepared(decoration.placement);
  };
  for (const auto& bar : bars_) draw(bar);
  for (const Arrow arrow : {Arrow::Left, Arrow::Right, Arrow::Up, Arrow::Down})
    draw(arrows_[static_cast<size_t>(arrow)]);
}

void CMenu2::DrawContents() {
  const gfx::Scoped texture(D3D_State().textures[0]);
  CClipGuard clip(layout_.cellClip);
  // The cursor comes before the items, so that their labels lie over it.
  DrawCursor();
  if (drawItem) DrawItems(clip);
}

void CMenu2::DrawCursor() {
  // The placement is worked out for a cursor outside the view too, so it is tested here. A cell
  // that is partly in view passes and is left to the clip.
  const bool in_view = cursor_.col >= layout_.firstVisible.col && cursor_.row >= layout_.firstVisible.row &&
                       cursorTransform_.x < layout_.cellAreaLast.x && cursorTransform_.y < layout_.cellAreaLast.y;
  if (cursorVisible_ && in_view && cursor_appearance_) cursor_appearance_->DrawPrepared(cursorTransform_);
}

void CMenu2::DrawItems(CClipGuard& clip) {
  const gfx::Scoped depth_write(D3D_State().depth.write, false);
  const gfx::Scoped alpha_test(D3D_State().alpha_test, {.enabled = true, .compare = gfx::Compare::Greater});
  // Holds the font for the whole loop, since the parameters carry a bare pointer and drawItem may
  // give the menu another font.
  const Ref<D3DFont> font = font_;
  const CMenu2Item::SDrawParam first{.font = font.get(),
                                     .state = GetDrawState(),
                                     .x = layout_.firstCellPos.x,
                                     .y = layout_.firstCellPos.y,
                                     .w = sizes_.cell.x,
                                     .h = sizes_.cell.y,
                                     .clip = &clip};

  // `p.cell` counts from the first visible cell: with column 4 first, cell.col = 2 stands for
  // column 6. DrawColumn takes a copy, so each column starts again at the top row.
  for (auto p = first; p.x < layout_.cellAreaLast.x; p.x += p.w, ++p.cell.col) {
    const int32_t column = layout_.firstVisible.col + p.cell.col;
    if (column >= std::ssize(columns_)) break;
    DrawColumn(column, p);
  }
  if (sizes_.header.x != 0) {
    clip.Rearm(layout_.headerColumnClip);
    DrawHeaderColumn(first);
  }
  if (sizes_.header.y != 0) {
    clip.Rearm(layout_.headerRowClip);
    DrawHeaderRow(first);
  }
}

void CMenu2::DrawColumn(int32_t column, CMenu2Item::SDrawParam param) {
  for (; param.y < layout_.cellAreaLast.y; param.y += param.h, ++param.cell.row) {
    param.item = ItemAt({column, layout_.firstVisible.row + param.cell.row});
    // Columns may differ in length; the first missing item ends this one.
    if (!param.item) return;
    // Set again for each item, because drawItem is handed the clip and may have changed it.
    param.clip->ClipToArea();
    drawItem(*this, param);
  }
}

void CMenu2::DrawHeaderColumn(CMenu2Item::SDrawParam param) {
  param.cell.col = header_index;
  // Only the horizontal place is fixed. The y and the row still come from the first visible cell,
  // so the headers scroll along with their rows.
  param.x = position_.x;
  param.w = sizes_.header.x;
  DrawColumn(header_index, param);
}

void CMenu2::DrawHeaderRow(CMenu2Item::SDrawParam param) {
  param.cell.row = header_index;
  param.y = position_.y;
  param.h = sizes_.header.y;
  for (; param.x < layout_.cellAreaLast.x; param.x += param.w, ++param.cell.col) {
    const int32_t column = layout_.firstVisible.col + param.cell.col;
    if (column >= std::ssize(columns_)) return;
    param.item = &columns_[column].header;
    param.clip->ClipToArea();
    drawItem(*this, param);
  }
}

}  // namespace menu2
