/*
 * Makes the controls of a Form and the modifiers of Control. For a bound control, a function given
 * to the sheet's Keep copies the value into the widget, and a Qt signal wrapped in the sheet's
 * Reaction carries input back through the binding's set. Form::Add then places the widget and
 * returns a Control, whose modifiers return it again so that calls chain. Refreshing must not
 * count as input: each bound control either listens to a signal that only the user causes, or
 * blocks its signals while it is refreshed.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include "app/dialogs/form/controls.h"
#include "app/dialogs/form/form.h"
#include "app/dialogs/form/sheet.h"
#include "platform/host/desktop/qt_text.h"

using platform::to_qt;

namespace {

constexpr int fixed_pitch_height = 12;
constexpr int least_slider_width = 140;

template <class Widget>
Widget* Showing(Sheet& sheet, Text text) {
  auto* widget = new Widget;
  sheet.Keep([widget, text] {
    // Setting an equal text again would still disturb the cursor and selection of a line edit, so
    // only a change is written.
    if (const QString now = to_qt(text.get()); now != widget->text()) widget->setText(now);
  });
  return widget;
}

// Gives nothing for empty text, letters, a negative number or one above 4,294,967,295.
std::optional<uint32_t> NumberIn(const QString& text) {
  bool valid = false;
  const uint32_t number = text.toUInt(&valid);
  return valid ? std::optional(number) : std::nullopt;
}

/// A zero is left selected, so that the next digit replaces it.
void SyncTrackEdit(QLineEdit& edit, int32_t value) {
  // Compares numbers, not texts, so "007" stays as typed while the value is 7. Emptied text is no
  // number, so with a value of 0 it becomes a selected "0".
  if (NumberIn(edit.text()) == static_cast<uint32_t>(value)) return;
  edit.setText(QString::number(value));
  if (value == 0 && edit.hasFocus()) edit.selectAll();
}

// The selection does not survive a refill, so the caller must set the index afterwards. Each item
// carries its value as data, which is how Combo maps between the two.
void Fill(QComboBox& combo, const Choices& choices) {
  combo.clear();
  for (const Choice& choice : choices) combo.addItem(to_qt(choice.text), choice.value);
  FitComboDropWidth(combo);
}

class OffsetBox final : public QSpinBox {
  // The upper arrow asks for a step of 1 and gets -1, so 5 becomes 4.
  void stepBy(int steps) override { QSpinBox::stepBy(-steps); }
  // The base class would disable the lower arrow at the minimum, yet here that arrow is the one
  // that leads away from it.
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

  QValidator::State validate(QString& text, int& position) const override {
    const QValidator::State state = QSpinBox::validate(text, position);
    if (state == QValidator::Invalid) QApplication::beep();
    return state;
  }
};

}  // namespace

Control Control::Tip(std::string_view text) const {
  AttachTooltip(widget_, text);
  return *this;
}

Control Control::EnabledIf(Condition condition) const {
  sheet_->Keep([widget = widget_, condition] { widget->setEnabled(condition()); });
  return *this;
}

Control Control::FixedPitch() const {
  widget_->setFont(FixedPitchFont(fixed_pitch_height));
  return *this;
}

Control Control::MinimumWidth(int pixels) const {
  widget_->setMinimumWidth(pixels);
  return *this;
}

Control Control::Focus() const {
  widget_->setFocus();
  return *this;
}

Control Control::Default() const {
  // The reference cast throws std::bad_cast when the control is not a push button.
  dynamic_cast<QPushButton&>(*widget_).setDefault(true);
  return *this;
}

Control Control::OnDrag(std::function<void(bool held)> react) const {
  const auto& slider = dynamic_cast<QSlider&>(*widget_);
  QObject::connect(&slider, &QSlider::sliderPressed, [react] { react(true); });
  QObject::connect(&slider, &QSlider::sliderReleased, [react] { react(false); });
  return *this;
}

Control Form::Label(Text text) const {
  auto* label = Showing<QLabel>(*sheet_, text);
  label->setTextFormat(Qt::PlainText);
  return Add(label);
}

Control Form::Field(Text text) const {
  auto* field = Showing<QLineEdit>(*sheet_, text);
  field->setReadOnly(true);
  field->setCursorPosition(0);
  // Tab passes over the field, but a click still allows its text to be selected and copied.
  field->setFocusPolicy(Qt::ClickFocus);
  return Add(field);
}

Control Form::TextView(std::string_view text) const {
  auto* view = new QPlainTextEdit(to_qt(text));
  view->setReadOnly(true);
  return Add(view);
}

Control Form::Picture(std::function<platform::Image()> draw) const {
  auto* label = new QLabel;
  label->setFrameShape(QFrame::StyledPanel);
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  sheet_->Keep([label, draw] {
    const platform::Image image = draw();
    const auto* pixels = reinterpret_cast<const uchar*>(image.pixels().data());
    // QImage only borrows the pixels, which belong to the local image, so the copy must be made
    // before this function returns. No stride is given, so rows must follow one another without
    // gaps, four bytes per pixel.
    label->setPixmap(QPixmap::fromImage(QImage(pixels, image.width(), image.height(), QImage::Format_ARGB32).copy()));
  });
  return Add(label);
}

Control Form::Link(std::string_view text, Action action) const {
  // Escaping keeps characters such as < and & in the text from being read as markup. The href only
  // makes the label clickable.
  auto* label = new QLabel("<a href='#'>" + to_qt(text).toHtmlEscaped() + "</a>");
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  QObject::connect(label, &QLabel::linkActivated, [action] { action(); });
  return Add(label);
}

Control Form::Button(Text text, Action action) const {
  auto* button = Showing<QPushButton>(*sheet_, text);
  // Push buttons in a QDialog are otherwise automatic candidates for Enter; this leaves that to
  // Control::Default.
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, sheet_->Reaction<bool>([action](bool) { action(); }));
  return Add(button);
}

Control Form::Check(Text text, Binding value) const {
  auto* box = Showing<QCheckBox>(*sheet_, text);
  sheet_->Keep([box, value] { box->setChecked(value.get() != 0); });
  // Unlike toggled, clicked is not sent by setChecked, so a refresh does not write the value back.
  QObject::connect(box, &QCheckBox::clicked, sheet_->Reaction<bool>(value.set));
  return Add(box);
}

Control Form::Slider(Binding value, SliderRange range) const {
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(range.low, range.high);
  slider->setMinimumWidth(least_slider_width);
  if (range.tick != 0) {
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(range.tick);
    // A click beside the handle, or Page Up and Page Down, moves by one tick.
    slider->setPageStep(range.tick);
  }
  sheet_->Keep([slider, value] {
    // Without this, a value outside the range would be overwritten just by being shown: for a
    // range of 1 to 4, a stored 9 puts the handle at 4 and stays 9.
    const QSignalBlocker quiet(slider);
    slider->setValue(value.get());
  });
  QObject::connect(slider, &QSlider::valueChanged, sheet_->Reaction<int>(value.set));
  return Add(slider);
}

Control Form::Number(Binding value, NumberRules rules) const {
  auto* edit = new QLineEdit;
  edit->setMaxLength(rules.digits);
  edit->setAlignment(Qt::AlignRight);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("000000"));
  sheet_->Keep([edit, value] { SyncTrackEdit(*edit, value.get()); });
  QObject::connect(edit, &QLineEdit::textEdited, sheet_->Reaction<const QString&>([value, rules](const QString& text) {
    const std::optional<uint32_t> number = NumberIn(text);
    // With high at 255, typing 300 stores 255. Empty text stores 0 if junk_is_zero is set;
    // otherwise set is not called and the old value stands. The limit is compared as unsigned, so
    // high must not be negative.
    if (number || rules.junk_is_zero) value.set(std::min<uint32_t>(number.value_or(0), rules.high));
  }));
  return Add(edit);
}

Control Form::Offset(Binding value, int32_t limit) const {
  auto* box = new OffsetBox;
  box->setRange(-limit, limit);
  sheet_->Keep([box, value] {
    const QSignalBlocker quiet(box);
    // An equal value is not set again, which would rewrite the text while the user is typing.
    if (box->value() != value.get()) box->setValue(value.get());
  });
  QObject::connect(box, &QSpinBox::valueChanged, sheet_->Reaction<int>(value.set));
  return Add(box);
}

Control Form::Combo(std::string_view caption, std::function<Choices()> choices, Binding value) const {
  auto* combo = new QComboBox;
  combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (!caption.empty()) {
    auto* label = new QLabel(to_qt(caption));
    label->setBuddy(combo);
    // Added before the list, so in a table the caption takes one cell and the list the next.
    Add(label);
  }
  sheet_->Keep([combo, choices, value, shown = Choices()]() mutable {
    // The function keeps the last choices it showed and refills the list only when they differ,
    // though it asks for them at each refresh.
    if (const Choices now = choices(); now != shown) Fill(*combo, shown = now);
    // For an unknown value findData gives -1, which clears the selection without touching the
    // variable.
    combo->setCurrentIndex(combo->findData(value.get()));
  });
  // The signal comes only from the user's choice, and also when the entry already showing is
  // picked again, so set can run with an unchanged value.
  QObject::connect(combo, &QComboBox::activated,
                   sheet_->Reaction<int>([combo, value](int index) { value.set(combo->itemData(index).toInt()); }));
  return Add(combo);
}

Control Form::Combo(std::string_view caption, Choices choices, Binding value) const {
  return Combo(
      caption, [choices] { return choices; }, value);
}
