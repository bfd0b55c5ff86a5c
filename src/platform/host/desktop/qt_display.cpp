#include "platform/host/desktop/qt_display.h"

#include <QScreen>

#include "platform/host/clock.h"
#include "platform/math/convert.h"

namespace platform {
namespace {

constexpr std::pair needed_version{3, 3};

/// Our own pace is this much quicker than the monitor's, so that it never holds back a driver that does wait.
constexpr double pace_margin = 1.02;
constexpr double lowest_refresh_rate = 24;

}  // namespace

QtDisplay::QtDisplay(QWindow& surface) : surface_(surface) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setVersion(needed_version.first, needed_version.second);
  format.setProfile(QSurfaceFormat::CoreProfile);
  surface_.setSurfaceType(QSurface::OpenGLSurface);
  surface_.setFormat(format);
  context_.setFormat(format);
  context_.create();
}

bool QtDisplay::usable() const { return context_.isValid() && context_.format().version() >= needed_version; }

bool QtDisplay::make_current() {
  surface_.create();
  return context_.makeCurrent(&surface_);
}

math::Size QtDisplay::drawable_size() const {
  if (!surface_.isExposed()) return {};
  const QSize size = surface_.size() * surface_.devicePixelRatio();
  return {size.width(), size.height()};
}

int QtDisplay::refresh_rate() const { return math::round_to_even(surface_.screen()->refreshRate()); }

void QtDisplay::set_swap_interval(int interval) {
  QSurfaceFormat format = surface_.requestedFormat();
  if (format.swapInterval() == interval) return;

  // Qt reads the interval only when it creates the native window.
  const bool visible = surface_.isVisible();
  context_.doneCurrent();
  surface_.destroy();
  format.setSwapInterval(interval);
  surface_.setFormat(format);
  surface_.setVisible(visible);
  make_current();
}

void QtDisplay::swap() {
  if (surface_.requestedFormat().swapInterval() > 0) keep_to_refresh_rate();
  context_.swapBuffers(&surface_);
}

// Software drivers, and others while the window is covered, do not wait for the monitor.
void QtDisplay::keep_to_refresh_rate() {
  const double period = 1 / (std::max(surface_.screen()->refreshRate(), lowest_refresh_rate) * pace_margin);
  const double now = host_clock().now();
  if (now < earliest_swap_) host_clock().sleep(earliest_swap_ - now);
  earliest_swap_ = std::max(earliest_swap_ + period, now);
}

}  // namespace platform
