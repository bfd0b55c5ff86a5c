/*
 * Checks the tooltip and the drop-down width of a combo box that is never shown, by sending it
 * events and reading what the helpers return.
 */
#include "app/dialogs/form/controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QToolTip>

#include "base/settings/options.h"
#include "platform/host/desktop/desktop_host.h"

namespace {

class Controls : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }

  // Declared before the combo box, because Qt builds no widget without an application and the host
  // is what brings one here.
  std::unique_ptr<platform::Host> host = platform::make_desktop_host("test");
  QComboBox combo;
};

}  // namespace

TEST_F(Controls, ATooltipKeepsItsFirstTextAndObeysTheSetting) {
  AttachTooltip(&combo, "first");
  AttachTooltip(&combo, "second");
  BalloonTime = 0;
  // Disabled comes first, while no earlier tooltip could still be showing.
  for (const bool enabled : {false, true}) {
    BalloonEnable = enabled;
    QEnterEvent enter({}, {}, {});
    QApplication::sendEvent(&combo, &enter);
    host->pump_events();
    EXPECT_EQ(QToolTip::text().toStdString(), enabled ? "first" : "");
  }
}

TEST_F(Controls, ADropDownGrowsOnlyForALongItem) {
  combo.setFixedWidth(200);
  EXPECT_EQ(FitComboDropWidth(combo), 0);
  combo.addItem("short");
  EXPECT_EQ(FitComboDropWidth(combo), 200);
  combo.addItem(QString(80, 'W'));
  EXPECT_GT(FitComboDropWidth(combo), combo.fontMetrics().horizontalAdvance(combo.itemText(1)));
}
