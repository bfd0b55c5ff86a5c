/*
 * Qt helpers that dialogs share: hover balloons, the width of combo box lists, a fixed-pitch font
 * and the clipboard. Each balloon is an event filter parented to its control, and its object name
 * is what a later AttachTooltip call looks for before it makes another.
 */
#include "app/dialogs/form/controls.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include "base/settings/options.h"
#include "platform/host/desktop/qt_text.h"

namespace {

constexpr int tooltip_lifetime = 32'767;  // Milliseconds.
constexpr const char* tooltip_name = "tooltip";

/// Lives as long as its control.
class Tooltip final : public QObject {
 public:
  Tooltip(QWidget& control, QString text) : QObject(&control) {
    setObjectName(tooltip_name);
    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout,
            [&control, text] { QToolTip::showText(QCursor::pos(), text, &control, {}, tooltip_lifetime); });
    control.installEventFilter(this);
  }

 private:
  // A leave or a press before the delay ends means that no balloon appears. Returning false lets
  // the control still handle the event.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Enter && BalloonEnable) {
      // The cast keeps the delay within 0 to 65,535 ms, since a timer takes no negative interval.
      delay_.start(static_cast<uint16_t>(BalloonTime));
    } else if (event->type() == QEvent::Leave || event->type() == QEvent::MouseButtonPress) {
      delay_.stop();
      QToolTip::hideText();
    }
    return false;
  }

  QTimer delay_;
};

}  // namespace

void AttachTooltip(QWidget* control, std::string_view text) {
  if (!control || control->findChild<QObject*>(tooltip_name, Qt::FindDirectChildrenOnly)) return;
  new Tooltip(*control, platform::to_qt(text));
}

int FitComboDropWidth(QComboBox& combo) {
  if (combo.count() == 0) return 0;
  QAbstractItemView& list = *combo.view();
  int widest = 0;
  for (int i = 0; i < combo.count(); ++i)
    widest = std::max(widest, combo.fontMetrics().horizontalAdvance(combo.itemText(i)));
  const int needed = widest + combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The minimum only grows: after a list needed 117 pixels, a refill that needs 77 leaves it at
  // 117.
  list.setMinimumWidth(std::max(list.minimumWidth(), needed));
  return std::max(list.minimumWidth(), combo.width());
}

QFont FixedPitchFont(int pixels) {
  QFont font(QStringList{"ＭＳ ゴシック", "IPAGothic"});
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(pixels);
  return font;
}

void CopyToClipboard(std::string_view text) {
  QClipboard& clipboard = *QGuiApplication::clipboard();
  text.empty() ? clipboard.clear() : clipboard.setText(platform::to_qt(text));
}
