#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/image.h"
#include "platform/math/rect.h"

// The words that dialogs are written in. A control holds no state: it shows what its functions answer, and after
// everything that the player does, all controls of the page ask again. Texts are code page 932.
//
//     const Form cursor = page.Group("カーソル"_sjis);
//     cursor.Check("自動移動"_sjis, Bind(CursorAutoMove)).Tip("…"_sjis);
//     cursor.Slider(Bind(CursorSpeed), {1, 4}).EnabledIf([] { return CursorAutoMove; });
//     page.OnClose([] { SaveOptions({&CursorAutoMove, &CursorSpeed}); });

class QLayout;
class QWidget;
class Form;
class Sheet;

using Action = std::function<void()>;
using Condition = std::function<bool()>;

/// Where a control finds its value, and what it does with a new one.
struct Binding {
  std::function<int32_t()> get;
  std::function<void(int32_t)> set;
};

/// `then` runs after each change.
Binding Bind(int32_t& variable, Action then = {});

/// A text that is fixed, or that a function gives anew.
struct Text {
  Text(std::string fixed) : get([fixed = std::move(fixed)] { return fixed; }) {}
  Text(const char* fixed) : Text(std::string(fixed)) {}
  template <std::invocable Function>
  Text(Function function) : get(std::move(function)) {}

  std::function<std::string()> get;
};

struct Choice {
  std::string text;
  int32_t value = 0;

  bool operator==(const Choice&) const = default;
};
using Choices = std::vector<Choice>;

/// Choices whose values count from 0.
Choices Numbered(const std::vector<std::string>& texts);

struct SliderRange {
  int32_t low = 0;
  int32_t high = 0;
  int32_t tick = 0;  ///< 0 for no ticks.
};

struct NumberRules {
  int32_t high = 0;
  int digits = 3;
  bool junk_is_zero = true;  ///< Otherwise text that is no number gives way to the value.
};

struct Tab {
  std::string label;
  std::function<void(Form)> build;
};

/// A handle, valid while its page is.
class Control {
 public:
  Control(Sheet& sheet, QWidget& widget) : sheet_(&sheet), widget_(&widget) {}

  Control Tip(std::string_view text) const;
  Control EnabledIf(Condition condition) const;
  Control FixedPitch() const;
  Control MinimumWidth(int pixels) const;
  Control Focus() const;

  /// For a button: Enter presses it.
  Control Default() const;

  /// For a slider: is told when its handle is taken, and when it is let go.
  Control OnDrag(std::function<void(bool held)> react) const;

 private:
  Sheet* sheet_;
  QWidget* widget_;
};

/// A place on a page where controls follow one another. A handle, valid while its page is.
class Form {
 public:
  /// The whole page, from top to bottom.
  explicit Form(Sheet& sheet);

  // Places inside this one.
  Form Row() const;
  Form Column() const;
  Form Group(std::string_view title) const;
  Form Table(int wide_column) const;  ///< The controls of its rows line up. Fill each row before starting the next.
  Form Live(int milliseconds) const;  ///< Its controls also ask again as time passes.
  Form VisibleIf(Condition condition) const;
  void Stretch() const;

  Control Label(Text text) const;
  Control Field(Text text) const;  ///< One line to read and copy.
  Control TextView(std::string_view text) const;
  Control Picture(std::function<platform::Image()> draw) const;
  Control Link(std::string_view text, Action action) const;
  Control Button(Text text, Action action) const;
  Control Check(Text text, Binding value) const;
  Control Slider(Binding value, SliderRange range) const;
  Control Number(Binding value, NumberRules rules) const;

  /// A number from `-limit` to `limit` that stands for a way down the screen, so that the upper arrow lowers it.
  Control Offset(Binding value, int32_t limit) const;

  /// A caption, unless that is empty, and a list. A value that no choice has leaves it blank.
  Control Combo(std::string_view caption, std::function<Choices()> choices, Binding value) const;
  Control Combo(std::string_view caption, Choices choices, Binding value) const;

  /// Only the page that shows exists. `least_size` keeps this place from changing size with the page.
  void Tabs(std::vector<Tab> tabs, Binding current, math::Size least_size) const;

  /// Takes a widget that these words cannot make, and owns it.
  Control Add(QWidget* widget) const;

  /// Ends a page with the button that asks, and then brings back its defaults.
  void ResetButton(Action reset) const;

  /// Runs when the page is left, by its tab or with its dialog.
  void OnClose(Action action) const;

  void Refresh() const;
  void EndDialog(bool accepted) const;

 private:
  Form(Sheet& sheet, QLayout& layout, int table_row = 0) : sheet_(&sheet), layout_(&layout), table_row_(table_row) {}

  Form Nest(QWidget* holder, QLayout* layout) const;

  Sheet* sheet_;
  QLayout* layout_;
  int table_row_;
};

enum class DialogPlace { Centred, AbovePointer };

/// Builds a modal dialog and runs it. True when it ends accepted; Escape and the close box give false.
bool RunDialog(std::string_view title, const std::function<void(Form)>& build,
               DialogPlace place = DialogPlace::Centred);

/// A question whose safe answer is no.
bool Confirm(std::string_view question);
