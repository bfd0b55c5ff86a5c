/*
 * Builds the grid menus and the rows that the overlays are made of. A menu is raised as soon as it
 * is made, so of two made in turn the later one lies on top.
 */
#include "frontend/overlay/front_menu.h"

#include "base/screen/screen.h"
#include "device/sound/system_sounds.h"
#include "menu/menu2/font.h"
#include "menu/menu2/widget/widgets.h"

namespace {

constexpr uint32_t unavailable_colour = 0xFF707078;

}  // namespace

std::shared_ptr<menu2::CMenu2> MakeFrontMenu(menu2::DecideCallback on_decide, math::Vector2 position,
                                             math::Vector2 size) {
  auto menu = menu2::CMenu2::Create(std::move(on_decide), position, size);
  menu->SetFont(menu2::MakeFont(MessageFontHeight, FontFamily::Gothic));  // As large as the story's text.
  menu->onCursorMove = [](menu2::CMenu2&, menu2::GridT) { PlaySystemSound(SystemSound::Move); };
  menu2::GetWidgets().Raise(*menu);
  return menu;
}

menu2::CMenu2Item ChoiceRow(std::string_view label, intptr_t value, bool enabled) {
  if (enabled) return menu2::CMenu2Item(label, value);
  // The row keeps its value though it cannot be picked, so callers can add it like any other.
  return {menu2::cell_flag::unselectable, label, unavailable_colour, value};
}

menu2::CMenu2Item TextRow(std::string_view text, uint32_t colour) {
  using namespace menu2::cell_flag;
  // The value 0 stands for no choice, as the flags keep the row from being decided on.
  return {unselectable | hide_cursor | no_click | no_decide | align_centre, text, colour, 0};
}
