/*
 * Lists the script variables in a small window and looks up their values on each refresh. Names
 * and comments are loaded once, as the window opens; a refresh finds each variable by the name in
 * its row. The guarded pointer `list` turns null when the window is destroyed, and so tells the
 * functions whether there is a viewer.
 */
#include "app/dialogs/variable_viewer.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QTreeWidget>

#include "platform/host/desktop/qt_message_box.h"
#include "platform/host/desktop/qt_text.h"
#include "scenario/variables/variable_index.h"
#include "script/variables/variables.h"

using platform::to_qt;

namespace {

enum Column { number_column, name_column, decimal_column, hex_column, comment_column };
constexpr int column_widths[] = {0, 120, 40, 80, 200};
constexpr QSize window_size{480, 260};
constexpr QPoint room_for_frame{8, 32};

QPointer<QTreeWidget> list;

void FillList() {
  list->setRootIsDecorated(false);
  list->setHeaderLabels({"No.", "Name", "Dec", "Hex", "Comment"});
  for (int column = 0; const int width : column_widths) list->setColumnWidth(column++, width);
  list->hideColumn(number_column);
  for (const auto& [name, comment] : LoadVariableIndex()) {
    // The count is taken before the row goes in, so the numbers start at 0.
    list->addTopLevelItem(
        new QTreeWidgetItem({QString::number(list->topLevelItemCount()), to_qt(name), {}, {}, to_qt(comment)}));
  }
}

}  // namespace

void OpenVariableViewer() {
  if (list) return;
  auto* window = new QDialog(platform::dialog_parent());
  // Closing destroys the list too, which allows the viewer to be opened again.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  window->setWindowTitle("Value List");
  window->setLayout(new QVBoxLayout);
  window->layout()->setContentsMargins({});
  list = new QTreeWidget;
  window->layout()->addWidget(list);
  FillList();
  RefreshVariableViewer();
  window->resize(window_size);
  // The rectangle's corner is (479, 259), so with the room for the frame the window starts 487
  // left of and 291 above the screen's last free pixel.
  window->move(window->screen()->availableGeometry().bottomRight() - window->rect().bottomRight() - room_for_frame);
  window->show();
}

void RefreshVariableViewer() {
  for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem& row = *list->topLevelItem(i);
    const int32_t value = GetVar(platform::from_qt(row.text(name_column)));
    row.setText(decimal_column, QString::number(value));
    // A negative value shows its two's complement: -1 gives ffffffff.
    row.setText(hex_column, QString::asprintf("%08x", value));
  }
}

bool IsVariableViewerActive() { return list && list->isActiveWindow(); }
