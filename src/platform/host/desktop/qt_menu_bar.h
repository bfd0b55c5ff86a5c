#pragma once

#include <QMenuBar>

#include "platform/host/menu.h"
#include "platform/host/message_queue.h"

namespace platform {

/// Shows a `Menu`. Each popup is built as it opens, after the window has had its `init_menu_popup`.
class QtMenuBar final : public QMenuBar {
 public:
  explicit QtMenuBar(const MessageTarget& window);

  /// Null hides the bar.
  void attach(Menu* menu);
  Menu* attached() const { return menu_; }

  /// Sends `enter_menu_loop` or `exit_menu_loop` when the user has begun or ceased to use the menus.
  void follow_menu_loop();

 private:
  void add_items(QWidget& holder, Menu& menu);
  void open(QMenu& popup, Menu& menu);
  void set_in_use(bool in_use);

  const MessageTarget& window_;
  Menu* menu_ = nullptr;
  bool in_use_ = false;
};

}  // namespace platform
