/*
 * Lays out, hit-tests and draws a centred row of page icons with an arrow at either end. The
 * textures are shared by the menus: laying out a row loads them when they are absent, and once
 * they are released, drawing does nothing until another row is laid out. Layout and hit-testing
 * use the stored rectangles alone, so they do not depend on whether an image loaded.
 */
#include "menu/tree/page_tabs.h"

#include <cmath>

#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/resources/texture.h"
#include "device/graphics/state/quality.h"
#include "menu/tree/menu_layout.h"
#include "platform/gfx/scoped.h"
#include "platform/math/convert.h"

namespace {

// In texels, and in units of the virtual screen.
constexpr int32_t tab_size = 48;
constexpr int32_t arrow_size = 32;
constexpr int32_t idle_tab_inset = 6;
constexpr int32_t bob_distance = 3;

constexpr double rows_above_menu = 1.5;
constexpr double clearance = 0.6;  // Of its own size, that a tab is raised and an arrow is moved outwards.
constexpr double bob_speed = 4;

struct Images {
  Ref<D3DTexture> arrows;
  Ref<D3DTexture> icons;
};
std::optional<Images> images;

Ref<D3DTexture> LoadImage(std::string_view name) {
  return D3D_LoadTexture(GetResourcePath(ResourceKey::Picture, name));
}

// Position and size are truncated separately, which keeps the tabs equally large but may leave a
// pixel between them. With tabs of 62.4 from 0, the lefts are 0, 62, 124 and 187, and the size is
// 62.
math::Rect Square(double left, double top, double size) {
  return math::Rect::at({math::truncate(left), math::truncate(top)}, {math::truncate(size), math::truncate(size)});
}

math::Rect Cell(int32_t index, int32_t size) { return math::Rect::at({index * size, 0}, {size, size}); }

void DrawTab(const PageTabs::Tab& tab, bool current) {
  // Shrinks the drawing but not tab.rect, so PageAt still answers for the full square. At scale 1
  // an idle tab is drawn 36 wide instead of 48.
  const int32_t inset = current ? 0 : math::truncate(idle_tab_inset * ScreenScale);
  const math::Rect area{tab.rect.left + inset, tab.rect.top + inset, tab.rect.right - inset, tab.rect.bottom - inset};
  if (images->icons) {
    images->icons->Draw(area, Cell(tab.icon, tab_size));
  } else {
    D3D_ColorFillRect(area, argb::white);
  }
}

}  // namespace

PageTabs PageTabs::Above(const math::Rect& area, int32_t page_count) {
  if (!images) images = Images{LoadImage("frame5"), LoadImage("frame6")};

  const double tab = tab_size * ScreenScale;
  const double arrow = arrow_size * ScreenScale;
  // At scale 1, five pages above an area from 0 to 400 take 240, so left is 80. The left arrow
  // then spans 44.8 to 76.8 and the right one starts at 323.2, before truncation: a gap of a tenth
  // of an arrow on both sides.
  const double left = area.left + (area.width() - page_count * tab) / 2;
  const double top = area.top - rows_above_menu * GameMenuRowHeight() - clearance * tab;
  const double arrow_top = top - (arrow - tab) / 2;

  PageTabs tabs;
  for (int32_t page = 0; page < page_count; ++page) tabs.pages.push_back({Square(left + page * tab, top, tab), page});
  tabs.left_arrow = Square(left - arrow / 2 - clearance * arrow, arrow_top, arrow);
  tabs.right_arrow = Square(left - arrow / 2 + clearance * arrow + page_count * tab, arrow_top, arrow);
  return tabs;
}

void PageTabs::ReleaseImages() { images.reset(); }

std::optional<int32_t> PageTabs::PageAt(math::Point point) const {
  for (int32_t page = 0; page < std::ssize(pages); ++page) {
    if (pages[page].rect.contains(point)) return page;
  }
  return std::nullopt;
}

void PageTabs::DrawTabs(int32_t current_page, double time) const {
  if (!images) return;
  const gfx::Scoped sampler(D3D_State().samplers[0]);
  ApplyTextureFilter(0, TextureFilterMin, TextureFilterMag);

  if (images->arrows) {
    // The absolute value keeps the bob at zero or above, so the arrows swing outwards and back but
    // do not cross their resting place towards the tabs.
    const int32_t bob = math::truncate(std::abs(std::sin(bob_speed * time)) * bob_distance * ScreenScale);
    images->arrows->Draw(left_arrow.moved_by({-bob, 0}), Cell(0, arrow_size));
    images->arrows->Draw(right_arrow.moved_by({bob, 0}), Cell(1, arrow_size));
  }
  for (int32_t page = 0; page < std::ssize(pages); ++page) DrawTab(pages[page], page == current_page);
}
