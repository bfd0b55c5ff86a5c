/*
 * Runs the main window: a frame that holds the menu bar and the canvas, with the display drawing
 * into the canvas's surface. Events of the frame are filtered here and become messages to the
 * game. In windowed mode the frame is fixed to the picture plus the menu bar, and
 * windowed_picture_ is empty in full screen. A move asked for just after leaving full screen waits
 * in waiting_origin_ until the frame's borders are back.
 */
#include "platform/host/desktop/qt_window.h"

#include <QApplication>
#include <QInputMethod>
#include <QStandardPaths>
#include <QWindow>

#include "platform/host/desktop/qt_text.h"

namespace platform {
namespace {

/// Qt places a window by its frame, and learns of the frame only when the window manager has put it back.
constexpr int frame_return_time = 300;  // Milliseconds.

/// A busy desktop takes several times as long, and some put back no frame at all.
constexpr int most_frame_waits = 10;

QString instance_lock_file() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return folder + "/" + QApplication::applicationName() + ".lock";
}

}  // namespace

QtWindow::QtWindow(Host& host)
    : host_(host),
      instance_lock_(instance_lock_file()),
      menu_bar_(new QtMenuBar(host.messages())),
      canvas_(new QtCanvas(host)),
      display_(canvas_->surface()) {
  frame_.setMenuBar(menu_bar_);
  frame_.setCentralWidget(canvas_);
  frame_.installEventFilter(this);
  canvas_->setFocus();
  frame_returning_.setSingleShot(true);
  connect(&frame_returning_, &QTimer::timeout, [this] { finish_waiting_move(); });
  connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    host_.messages().send({message_id::activate_app, state == Qt::ApplicationActive});
  });
}

// The frame can still raise events while it is torn down. With the filters and the connection
// gone, they no longer reach a host that is itself being destroyed.
QtWindow::~QtWindow() {
  disconnect(qApp, nullptr, this, nullptr);
  frame_.removeEventFilter(this);
  canvas_->surface().removeEventFilter(canvas_);
}

bool QtWindow::create(std::string_view title) {
  // Zero means that a lock does not expire with age, however long a game runs.
  instance_lock_.setStaleLockTime(0);
  // Only a lock held by another instance stops the start. If the file cannot be made for some
  // other reason, the game runs without a lock.
  if (!instance_lock_.tryLock() && instance_lock_.error() == QLockFile::LockFailedError) return false;
  set_title(title);
  return true;
}

void QtWindow::destroy() {
  hide();
  host_.messages().send({message_id::destroy});
}

void QtWindow::set_title(std::string_view title) { frame_.setWindowTitle(to_qt(title)); }

void QtWindow::set_icon(ByteView image_file) {
  QPixmap icon;
  if (icon.loadFromData(image_file.data(), static_cast<uint>(image_file.size()))) QApplication::setWindowIcon(icon);
}

void QtWindow::set_windowed(math::Size picture) {
  if (frame_.isFullScreen()) {
    frame_waits_ = 0;
    // Started before the state changes, so that a move called right after this is already held
    // back.
    frame_returning_.start(frame_return_time);
  }
  windowed_picture_ = picture;
  canvas_->set_picture_size(picture);
  frame_.setWindowState(frame_.windowState() & ~Qt::WindowFullScreen);
  fit_frame();
}

void QtWindow::set_full_screen(math::Size picture) {
  // Cleared first, so that a later fit_frame, as from set_menu, leaves the full screen alone.
  windowed_picture_.reset();
  canvas_->set_picture_size(picture);
  frame_.setFixedSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);  // Lifts the limits.
  frame_.setWindowState(frame_.windowState() | Qt::WindowFullScreen);
}

math::Rect QtWindow::frame_rect() const {
  const QSize border = frame_.frameSize() - frame_.size();
  // The size asked for counts, not the one the window manager has got round to. With a fixed size
  // of 640 by 502 and borders of 8 by 34 in all, this gives 648 by 536 even while the window is
  // still larger. A waiting origin likewise stands in for the old position.
  return from_qt(
      QRect(waiting_origin_.value_or(frame_.pos()), windowed_picture_ ? frame_.maximumSize() + border : frame_.size()));
}

void QtWindow::move(math::Point frame_origin) {
  if (frame_returning_.isActive()) {
    waiting_origin_ = QPoint(frame_origin.x, frame_origin.y);
  } else {
    frame_.move(frame_origin.x, frame_origin.y);
  }
}

void QtWindow::show() {
  frame_.setWindowState(frame_.windowState() & ~Qt::WindowMinimized);
  frame_.setVisible(true);
  frame_.raise();
  frame_.activateWindow();
}

bool QtWindow::is_active() const { return QApplication::activeWindow() == &frame_; }

void QtWindow::set_menu(Menu* menu) {
  menu_bar_->attach(menu);
  fit_frame();
}

void QtWindow::close_input_method() {
  QApplication::inputMethod()->reset();
  QApplication::inputMethod()->hide();
}

bool QtWindow::eventFilter(QObject*, QEvent* event) {
  const MessageTarget& messages = host_.messages();
  switch (event->type()) {
    case QEvent::Close:
      // Qt would hide the window by itself. The game gets a message instead and decides what
      // happens.
      event->ignore();
      messages.post({message_id::close});
      return true;
    case QEvent::WindowActivate: messages.send({message_id::activate, activated}); break;
    case QEvent::WindowDeactivate: messages.send({message_id::activate, deactivated}); break;
    case QEvent::WindowStateChange:
      // Other changes of state, such as entering full screen, also arrive here; only a change of
      // being minimized is passed on.
      if (std::exchange(minimized_, is_minimized()) == is_minimized()) break;
      messages.send({message_id::size, minimized_ ? size_minimized : size_restored});
      break;
    default: break;
  }
  return false;
}

void QtWindow::finish_waiting_move() {
  QWindow& window = *frame_.windowHandle();
  // Starts another wait of the same length while there are no borders. The tenth timeout goes
  // ahead regardless, about 3 seconds after the first start.
  if (window.frameMargins().isNull() && ++frame_waits_ < most_frame_waits) return frame_returning_.start();
  const std::optional<QPoint> origin = std::exchange(waiting_origin_, std::nullopt);
  // If the game has gone back to full screen meanwhile, the waiting move is dropped.
  if (origin && windowed_picture_) window.setFramePosition(*origin);
}

void QtWindow::fit_frame() {
  if (!windowed_picture_) return;
  // The size hint is used because the bar may not have been laid out yet. A 640 by 480 picture
  // under a bar of 22 pixels makes a frame of 640 by 502.
  const int bar_height = menu() ? menu_bar_->sizeHint().height() : 0;
  frame_.setFixedSize(windowed_picture_->width, windowed_picture_->height + bar_height);
}

}  // namespace platform
