/*
 * Finds menu items by command with a depth-first walk in which an item comes before its own
 * submenu. Lookup, enabling, checking and removal share that walk, so the first menu found decides
 * which item is touched.
 */
#include "platform/host/menu.h"

#include <algorithm>

namespace platform {

MenuItem* Menu::find(uint32_t command) {
  Menu* holder = holder_of(command);
  // The holder is known to contain a match, so this second search can't end at `end()`.
  return holder ? &*std::ranges::find(holder->items, command, &MenuItem::command) : nullptr;
}

Menu* Menu::holder_of(uint32_t command) {
  for (MenuItem& item : items) {
    if (item.command == command) return this;
    if (Menu* holder = item.submenu.holder_of(command)) return holder;
  }
  return nullptr;
}

void Menu::enable(uint32_t command, bool enabled) {
  if (MenuItem* item = find(command)) item->enabled = enabled;
}

void Menu::check(uint32_t command, bool checked) {
  if (MenuItem* item = find(command)) item->checked = checked;
}

void Menu::remove(uint32_t command) {
  if (Menu* holder = holder_of(command)) {
    // Duplicates within this one menu go too, along with their submenus; the pointers `find` gave
    // into it no longer hold.
    std::erase_if(holder->items, [&](const MenuItem& item) { return item.command == command; });
  }
}

}  // namespace platform
