/*
 * Turns Qt's events into calls on the host's input, and keeps the picture centred and as large as
 * its proportions allow. Every position passes through to_picture, which undoes the centring and
 * the scale that fit_picture chose. The canvas also remembers where the system's pointer was last
 * seen, so that it can report relative movement and tell the user's moves from those that
 * warp_pointer made.
 */
#include "platform/host/desktop/qt_canvas.h"

#include <QKeyEvent>
#include <QWindow>
#include <algorithm>

#include "platform/host/clock.h"
#include "platform/host/desktop/qt_keys.h"
#include "platform/host/desktop/qt_text.h"
#include "platform/math/convert.h"

namespace platform {
namespace {

/// A click this soon after the window became active, in seconds, is what activated it.
constexpr double activating_click_time = 0.05;

std::optional<int> button_of(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return mouse_button::left;
    case Qt::RightButton: return mouse_button::right;
    case Qt::MiddleButton: return mouse_button::middle;
    case Qt::XButton1: return mouse_button::extra_1;
    case Qt::XButton2: return mouse_button::extra_2;
    default: return std::nullopt;
  }
}

bool is_pointer_event(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel: return true;
    default: return false;
  }
}

QCursor cursor_of(const PointerShape& shape, double scale) {
  if (shape.kind != PointerShape::Picture) return shape.kind == PointerShape::Arrow ? Qt::ArrowCursor : Qt::BlankCursor;
  // This image borrows the shape's pixels without copying them.
  const QImage image(reinterpret_cast<const uchar*>(shape.image.pixels().data()), shape.image.width(),
                     shape.image.height(), QImage::Format_ARGB32);
  const QImage scaled = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // When the size does not change, scaled still shares the borrowed pixels; copy gives the cursor
  // its own. The hot spot scales along and is held inside the image: at scale 1.5 a hot spot at 10
  // moves to 15. The inner max keeps the bounds of clamp in order for an empty image.
  return QCursor(QPixmap::fromImage(scaled.copy()),
                 std::clamp(math::truncate(shape.hot_spot.x * scale), 0, std::max(scaled.width() - 1, 0)),
                 std::clamp(math::truncate(shape.hot_spot.y * scale), 0, std::max(scaled.height() - 1, 0)));
}

}  // namespace

// The container widget takes ownership of the surface, and the canvas owns the container. Both let
// input through, so the canvas alone receives keys and the mouse.
QtCanvas::QtCanvas(Host& host)
    : host_(host), surface_(new QWindow), picture_(QWidget::createWindowContainer(surface_, this)) {
  surface_->setFlag(Qt::WindowTransparentForInput);
  surface_->installEventFilter(this);
  picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
  picture_->setFocusPolicy(Qt::NoFocus);
  setPalette(QPalette(Qt::black));
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setMouseTracking(true);
}

void QtCanvas::set_picture_size(math::Size size) {
  picture_size_ = size;
  fit_picture();
}

void QtCanvas::set_pointer_shape(const PointerShape& shape) {
  if (std::exchange(shape_, shape) != shape) show_pointer_shape();
}

void QtCanvas::warp_pointer(math::Point position) {
  // The game's pointer moves even when the system's cannot, and with no relative movement, since
  // the user did not move it.
  host_.input().move_pointer(position, {});
  const QPoint target = picture_->mapToGlobal(QPoint(position.x, position.y) * picture_scale());
  // A pointer that is already there would cause no move event, and a warp recorded for it would
  // wait for an echo that does not come.
  if (!isActiveWindow() || target == last_seen_) return;
  QCursor::setPos(target);
  // Some systems refuse to move the pointer. Then no echo is due, and last_seen_ must keep the
  // true place.
  if (QCursor::pos() != target) return;
  warps_.push_back(target);
  last_seen_ = target;
}

bool QtCanvas::event(QEvent* event) {
  if (is_pointer_event(event->type())) {
    // A modifier whose release the window manager kept is let go before the pointer reports it held.
    host_.input().let_go_of_modifiers(modifiers_of(static_cast<QInputEvent&>(*event)));
  }
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: on_key(static_cast<QKeyEvent&>(*event)); return true;
    case QEvent::Enter:
    case QEvent::MouseMove: on_move(static_cast<QSinglePointEvent&>(*event).globalPosition().toPoint()); return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: on_button(static_cast<QMouseEvent&>(*event)); return true;
    case QEvent::Wheel: host_.input().turn_wheel(static_cast<QWheelEvent&>(*event).angleDelta().y()); return true;
    case QEvent::Leave: on_leave(); break;
    // Releases that happen while another widget has the focus do not arrive here, so whatever is
    // held is let go now.
    case QEvent::FocusOut: host_.input().release_all(); break;
    case QEvent::WindowActivate: activated_at_ = host_clock().now(); break;
    case QEvent::Resize: fit_picture(); break;
    default: break;
  }
  return QWidget::event(event);
}

bool QtCanvas::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Expose || event->type() == QEvent::Resize) host_.window().invalidate();
  return false;
}

void QtCanvas::fit_picture() {
  // A 640 by 480 picture in a 1920 by 1080 canvas becomes 1440 by 1080 with 240 pixels free on
  // either side, which makes picture_scale 2.25.
  const QSize fitted = QSize(picture_size_.width, picture_size_.height).scaled(size(), Qt::KeepAspectRatio);
  picture_->setGeometry({QPoint(width() - fitted.width(), height() - fitted.height()) / 2, fitted});
  show_pointer_shape();
}

void QtCanvas::show_pointer_shape() { setCursor(cursor_of(shape_, picture_scale())); }

// At least one pixel wide, because to_picture divides by the result.
double QtCanvas::picture_scale() const { return double(std::max(picture_->width(), 1)) / picture_size_.width; }

math::Point QtCanvas::to_picture(QPoint on_desktop) const {
  const QPointF position = QPointF(picture_->mapFromGlobal(on_desktop)) / picture_scale();
  // Rounding down keeps points just left of or above the picture outside it: -0.4 becomes -1,
  // where truncation would give 0.
  return {math::floor_to_int(position.x()), math::floor_to_int(position.y())};
}

void QtCanvas::on_key(const QKeyEvent& event) {
  if (const std::optional<Modifiers> held = modifiers_beside(event)) host_.input().let_go_of_modifiers(*held);
  if (event.type() == QEvent::KeyPress) {
    host_.input().press_key(key_of(event), from_qt(event.text()));
  } else if (!event.isAutoRepeat()) {
    // Auto-repeat sends a release before each further press. Dropping those makes a held key a run
    // of presses with one release at the end.
    host_.input().release_key(key_of(event));
  }
}

void QtCanvas::on_move(QPoint on_desktop) {
  if (const auto echo = std::ranges::find(warps_, on_desktop); echo != warps_.end()) {
    // The system may merge several moves into one event, so the warps before the one that is
    // echoed are given up as well.
    warps_.erase(warps_.begin(), echo + 1);
    return;
  }
  warps_.clear();
  // After a warp last_seen_ is the warp's target, so the jump itself does not count as movement.
  // At scale 2, a warp to 100 followed by a move to 104 reports 2 picture pixels.
  const math::Point before = to_picture(std::exchange(last_seen_, on_desktop));
  const math::Point now = to_picture(on_desktop);
  host_.input().move_pointer(now, now - before);
}

void QtCanvas::on_button(const QMouseEvent& event) {
  const std::optional<int> button = button_of(event.button());
  if (!button) return;
  if (event.type() == QEvent::MouseButtonRelease) return host_.input().release_button(*button);
  const bool activating = !isActiveWindow() || host_clock().now() - activated_at_ < activating_click_time;
  const Click click = event.type() == QEvent::MouseButtonDblClick ? Click::Double : Click::Single;
  host_.input().press_button(*button, activating ? Click::Activating : click);
}

void QtCanvas::on_leave() {
  constexpr math::Point outside{-1, -1};
  const math::Point position = to_picture(QCursor::pos());
  // The pointer can leave while still over the picture, for instance onto a window that covers it.
  // It is then placed outside, so that nothing in the picture seems pointed at.
  host_.input().place_pointer(math::Rect::at({}, picture_size_).contains(position) ? outside : position);
  host_.messages().post({message_id::frame_mouse_move});
}

}  // namespace platform
