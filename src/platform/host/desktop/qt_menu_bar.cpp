/*
 * Mirrors a Menu in Qt's widgets. attach builds only the top level; a popup is filled when it
 * opens, once the window has had its chance to change the items. Choosing an item posts its
 * command, while the messages about the menu loop are sent at once.
 */
#include "platform/host/desktop/qt_menu_bar.h"

#include <QApplication>
#include <QStyle>

#include "platform/host/desktop/qt_text.h"

namespace platform {
namespace {

void remove_items(QWidget& holder) {
  for (QAction* action : holder.actions()) {
    holder.removeAction(action);
    QMenu* popup = QMenu::menuInAction(action);
    // Deletion waits, as a signal of the very action or popup may still be running. A popup takes
    // its own action with it.
    popup ? popup->deleteLater() : action->deleteLater();
  }
}

}  // namespace

QtMenuBar::QtMenuBar(const MessageTarget& window) : window_(window) {
  setNativeMenuBar(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void QtMenuBar::attach(Menu* menu) {
  setVisible(menu != nullptr);
  if (std::exchange(menu_, menu) == menu) return;
  remove_items(*this);
  if (menu) add_items(*this, *menu);
}

void QtMenuBar::follow_menu_loop() { set_in_use(hasFocus() || QApplication::activePopupWidget()); }

void QtMenuBar::add_items(QWidget& holder, Menu& menu) {
  for (MenuItem& item : menu.items) {
    QAction* action = nullptr;
    if (item.submenu.items.empty()) {
      action = new QAction(&holder);
      connect(action, &QAction::triggered, [this, id = item.command] { window_.post({message_id::command, id}); });
    } else {
      auto* popup = new QMenu(&holder);
      // The item is held by reference, so the Menu must keep its items in place for as long as
      // this popup exists. The command above is copied instead.
      connect(popup, &QMenu::aboutToShow, [this, popup, &item] { open(*popup, item.submenu); });
      action = popup->menuAction();
    }
    action->setText(to_qt(item.text));
    action->setSeparator(item.text.empty());
    action->setEnabled(item.enabled);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    if (item.close_icon) action->setIcon(holder.style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    holder.addAction(action);
    if (auto* popup = dynamic_cast<QMenu*>(&holder); popup && item.is_default) popup->setDefaultAction(action);
  }
}

void QtMenuBar::open(QMenu& popup, Menu& menu) {
  set_in_use(true);
  // Sent rather than posted: the handler must have finished with the menu before its items are
  // read below.
  window_.send({.id = message_id::init_menu_popup, .payload = &menu});
  remove_items(popup);
  add_items(popup, menu);
}

void QtMenuBar::set_in_use(bool in_use) {
  if (std::exchange(in_use_, in_use) == in_use) return;
  window_.send({in_use ? message_id::enter_menu_loop : message_id::exit_menu_loop});
}

}  // namespace platform
