/*
 * Builds dialogs out of nested Qt layouts. A Form is a small value naming a sheet, a layout and a
 * table row; places nested through Nest get a holder widget and a Form for the layout inside it,
 * on the same sheet, while Live and Tabs create sheets of their own. RunDialog makes the outermost
 * sheet, has the caller's function fill it, and blocks until the dialog ends. Functions passed to
 * the sheet's Keep bring widgets in line with the program's values.
 */
#include "app/dialogs/form/form.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "app/dialogs/form/sheet.h"
#include "platform/host/desktop/qt_message_box.h"
#include "platform/host/desktop/qt_text.h"
#include "platform/host/host.h"

using platform::to_qt;

namespace {

template <class Layout>
Layout* Borderless() {
  auto* layout = new Layout;
  layout->setContentsMargins({});
  return layout;
}

/// A widget to build on that fills `holder`.
Sheet& FillWithSheet(QWidget& holder) {
  // Tabs fills the same tab widget again on each visit, so the layout from the first visit is
  // reused.
  if (!holder.layout()) holder.setLayout(Borderless<QVBoxLayout>());
  auto* sheet = new Sheet;
  holder.layout()->addWidget(sheet);
  return *sheet;
}

/// A page that is built late would otherwise come after the dialog's buttons.
void FollowInTabOrder(QWidget* previous, const Sheet& page) {
  for (QWidget* control : page.findChildren<QWidget*>()) {
    // Both widgets of a tab order pair must share a window, so controls inside popups are passed
    // over, as are those that Tab cannot reach or that hand their focus on.
    if (control->window() != page.window() || control->focusProxy() || !(control->focusPolicy() & Qt::TabFocus))
      continue;
    // Links each control to the one before: for a tab bar T and controls A and B, the calls are T
    // to A, then A to B.
    QWidget::setTabOrder(std::exchange(previous, control), control);
  }
}

void PlaceAbovePointer(QDialog& dialog) {
  dialog.adjustSize();
  const QRect room = dialog.screen()->availableGeometry();
  const int caption_height = dialog.fontMetrics().height();
  // With the pointer at (500, 400), a 200 by 100 dialog and a font height of 16, the place is
  // (400, 334).
  const QPoint place = QCursor::pos() - QPoint(dialog.width() / 2, dialog.height() / 2 + caption_height);
  dialog.move(std::max(room.left(), std::min(place.x(), room.right() - dialog.width())),
              std::max(room.top(), place.y()));
}

}  // namespace

// The variable is held by reference and must outlive every control bound to it.
Binding Bind(int32_t& variable, Action then) {
  return {[&variable] { return variable; },
          [&variable, then](int32_t value) {
            variable = value;
            if (then) then();
          }};
}

Choices Numbered(const std::vector<std::string>& texts) {
  Choices choices;
  for (const std::string& text : texts) choices.push_back({text, static_cast<int32_t>(choices.size())});
  return choices;
}

Form::Form(Sheet& sheet) : Form(sheet, *new QVBoxLayout(&sheet)) {}

// In a table the widget takes the first free cell of this Form's row, so the order of calls
// decides the columns. The layout gives the widget its parent, which then owns it.
Control Form::Add(QWidget* widget) const {
  if (auto* table = qobject_cast<QGridLayout*>(layout_)) {
    int column = 0;
    while (table->itemAtPosition(table_row_, column)) ++column;
    table->addWidget(widget, table_row_, column);
  } else {
    layout_->addWidget(widget);
  }
  return {*sheet_, *widget};
}

// Installing the layout first makes the holder its parentWidget(), which VisibleIf and Tabs rely
// on.
Form Form::Nest(QWidget* holder, QLayout* layout) const {
  holder->setLayout(layout);
  Add(holder);
  return {*sheet_, *layout};
}

Form Form::Row() const {
  // The row count grows only once a widget is added, so two rows taken before either is filled
  // would share their cells.
  if (auto* table = qobject_cast<QGridLayout*>(layout_)) return {*sheet_, *table, table->rowCount()};
  return Nest(new QWidget, Borderless<QHBoxLayout>());
}

Form Form::Column() const { return Nest(new QWidget, Borderless<QVBoxLayout>()); }

Form Form::Group(std::string_view title) const { return Nest(new QGroupBox(to_qt(title)), new QVBoxLayout); }

Form Form::Table(int wide_column) const {
  auto* table = Borderless<QGridLayout>();
  table->setColumnStretch(wide_column, 1);
  return Nest(new QWidget, table);
}

Form Form::Live(int milliseconds) const {
  // A separate sheet lets the timer refresh these controls without the rest of the page. The timer
  // is its child and stops with it.
  auto* sheet = new Sheet;
  Add(sheet);
  auto* timer = new QTimer(sheet);
  QObject::connect(timer, &QTimer::timeout, sheet, &Sheet::Refresh);
  timer->start(milliseconds);
  const Form live(*sheet);
  live.layout_->setContentsMargins({});
  return live;
}

Form Form::VisibleIf(Condition condition) const {
  const Form column = Column();
  sheet_->Keep([holder = column.layout_->parentWidget(), condition] { holder->setVisible(condition()); });
  return column;
}

void Form::Stretch() const {
  if (auto* box = qobject_cast<QBoxLayout*>(layout_)) box->addStretch(1);
}

void Form::Tabs(std::vector<Tab> tabs, Binding current, math::Size least_size) const {
  auto* book = new QTabWidget;
  for (const Tab& tab : tabs) book->addTab(new QWidget, to_qt(tab.label));
  layout_->parentWidget()->setMinimumSize(least_size.width, least_size.height);
  Add(book);
  // The connected copy of turn_to and the call below must see the same current page, hence the
  // shared pointer.
  auto page = std::make_shared<Sheet*>();
  const auto turn_to = [=](int index) {
    // The old page goes before the new index is stored and the next page is built, so the two
    // never exist together.
    delete std::exchange(*page, nullptr);
    current.set(index);
    *page = &FillWithSheet(*book->widget(index));
    tabs[index].build(Form(**page));
    FollowInTabOrder(book->tabBar(), **page);
  };
  book->setCurrentIndex(current.get());
  // Called by hand, before the signal is connected, so that the first page is built exactly once.
  // Asking the book for its index matters when the stored one is out of range: QTabWidget ignores
  // that, and the tab that really shows is built and stored.
  turn_to(book->currentIndex());
  QObject::connect(book, &QTabWidget::currentChanged, turn_to);
  sheet_->Keep([=] { book->setCurrentIndex(current.get()); });
  OnClose([book] { book->blockSignals(true); });  // Its pages are about to go, one by one.
}

void Form::ResetButton(Action reset) const {
  Stretch();
  const Form row = Row();
  row.Stretch();
  row.Button("このページを初期設定に戻す"_sjis, [reset] {
    if (Confirm("このページの設定を全て初期設定に戻しますか？"_sjis)) reset();
  });
}

void Form::OnClose(Action action) const { sheet_->OnClose(std::move(action)); }

void Form::Refresh() const { sheet_->Refresh(); }

void Form::EndDialog(bool accepted) const {
  // The cast is unchecked: the sheet's window must be a QDialog, as it is under RunDialog.
  static_cast<QDialog*>(sheet_->window())->done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

bool RunDialog(std::string_view title, const std::function<void(Form)>& build, DialogPlace place) {
  QDialog dialog(platform::dialog_parent());
  dialog.setWindowTitle(to_qt(title));
  build(Form(FillWithSheet(dialog)));
  // Ties the dialog to its layout's size hint, so it follows its contents and the user cannot
  // resize it.
  dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
  if (place == DialogPlace::AbovePointer) PlaceAbovePointer(dialog);
  return dialog.exec() == QDialog::Accepted;
}

bool Confirm(std::string_view question) {
  return platform::Answer::Yes == platform::host().ask({.text = std::string(question),
                                                        .caption = "確認"_sjis,
                                                        .icon = platform::BoxIcon::Question,
                                                        .buttons = platform::yes_no_buttons(),
                                                        .default_button = 1});
}
