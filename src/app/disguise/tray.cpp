/*
 * Hides the game's window as the disguise is built and leaves an icon whose click or menu posts
 * the command to restore or close. The destructor shows the window again unless the program is
 * shutting down.
 */
#include "app/disguise/tray.h"

#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/screen/window_messages.h"
#include "base/system/product.h"
#include "platform/host/desktop/qt_text.h"

using platform::host;

namespace {

// The icon only posts messages, because what they lead to destroys it.
class TDISGUISE_HIDE final : public TDISGUISE {
 public:
  TDISGUISE_HIDE() : TDISGUISE(std::nullopt) {
    menu_.addAction("元に戻す(&R)", [] { PostCommand(command_id::disguise); });
    menu_.addAction("終了(&X)", [] { MainWindow().post({message_id::close}); });
    QObject::connect(&icon_, &QSystemTrayIcon::activated, [](QSystemTrayIcon::ActivationReason reason) {
      // A right click has another reason and only opens the menu.
      if (reason == QSystemTrayIcon::Trigger) PostCommand(command_id::disguise);
    });
    icon_.setContextMenu(&menu_);
    icon_.setToolTip(platform::to_qt(GetProductTitle()));
    icon_.show();
    host().window().hide();
  }

  ~TDISGUISE_HIDE() override {
    if (!ShuttingDown) host().window().show();
  }

  bool KeepsWindowHidden() const override { return true; }

 private:
  // A game that began in full screen comes back without a question while its window is still
  // hidden.
  bool NeedsConfirm() const override { return began_windowed_ || host().window().is_visible(); }

  const bool began_windowed_ = Windowed;
  QMenu menu_;
  // The base class has already changed the application's icon, so this takes the disguise's.
  // Declared after `menu_`, it is destroyed before the menu it points to.
  QSystemTrayIcon icon_{QApplication::windowIcon()};
};

}  // namespace

std::unique_ptr<TDISGUISE> MakeTrayDisguise() {
  return QSystemTrayIcon::isSystemTrayAvailable() ? std::make_unique<TDISGUISE_HIDE>() : nullptr;
}
