/*
 * Shows a message box through Qt and blocks until the user answers. The buttons are kept by their
 * answer, so that the clicked one can be turned back into the value to return.
 */
#include "platform/host/desktop/qt_message_box.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <map>

#include "platform/host/desktop/qt_text.h"

namespace platform {
namespace {

constexpr int program_icon_size = 64;

// The ampersand marks the letter that works as a shortcut.
QString usual_label(Answer answer) {
  switch (answer) {
    case Answer::Cancel: return "キャンセル";
    case Answer::Yes: return "はい(&Y)";
    case Answer::No: return "いいえ(&N)";
    default: return "OK";
  }
}

void set_icon(QMessageBox& dialog, BoxIcon icon) {
  switch (icon) {
    case BoxIcon::None: break;
    case BoxIcon::Error: return dialog.setIcon(QMessageBox::Critical);
    case BoxIcon::Question: return dialog.setIcon(QMessageBox::Question);
    case BoxIcon::Warning: return dialog.setIcon(QMessageBox::Warning);
    case BoxIcon::Information: return dialog.setIcon(QMessageBox::Information);
    case BoxIcon::Program: return dialog.setIconPixmap(QApplication::windowIcon().pixmap(program_icon_size));
  }
}

}  // namespace

Answer show_message_box(const MessageBox& box) {
  QMessageBox dialog(dialog_parent());
  dialog.setWindowTitle(to_qt(box.caption));
  dialog.setTextFormat(Qt::PlainText);
  dialog.setText(to_qt(box.text));
  set_icon(dialog, box.icon);

  std::map<Answer, QPushButton*> buttons;
  for (const auto& [answer, label] : box.buttons) {
    // Giving the buttons a single role keeps Qt from regrouping them by the desktop's conventions.
    buttons[answer] = dialog.addButton(label.empty() ? usual_label(answer) : to_qt(label), QMessageBox::ActionRole);
  }
  // An index past the last button throws here, before the dialog is shown.
  dialog.setDefaultButton(buttons[box.buttons.at(box.default_button).answer]);
  // The last match wins, so Cancel is preferred to Ok, and Ok to No. A box with Yes and No escapes
  // to No.
  for (const Answer escape : {Answer::No, Answer::Ok, Answer::Cancel}) {
    if (buttons.contains(escape)) dialog.setEscapeButton(buttons[escape]);
  }

  dialog.exec();
  for (const auto& [answer, button] : buttons) {
    if (button == dialog.clickedButton()) return answer;
  }
  // Reached when the dialog closed without a click on one of its buttons.
  return Answer::Cancel;
}

QWidget* dialog_parent() {
  if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(window) && window->isVisible()) return window;
  }
  return nullptr;
}

}  // namespace platform
