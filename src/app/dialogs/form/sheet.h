#pragma once

#include <QWidget>
#include <vector>

#include "app/dialogs/form/form.h"

/// The widget behind a `Form`: controls that are brought up to date together.
class Sheet final : public QWidget {
 public:
  ~Sheet() override {
    for (const Action& action : closers_) action();
  }

  /// Runs `show` now, and with each refresh.
  void Keep(Action show) {
    show();
    showers_.push_back(std::move(show));
  }

  void Refresh() {
    for (const Action& show : showers_) show();
  }

  /// What a signal is to be connected to, so that a refresh follows `react`.
  template <class Argument>
  auto Reaction(std::function<void(Argument)> react) {
    return [this, react](Argument argument) {
      react(argument);
      Refresh();
    };
  }

  void OnClose(Action action) { closers_.push_back(std::move(action)); }

 private:
  std::vector<Action> showers_;
  std::vector<Action> closers_;
};
