#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

/// CTest gives every test a process of its own, while a test program run whole runs all its tests in one, and much of
/// the game's state is global. `FreshProcess` gives each test that state as a fresh process has it, in any order:
/// before every test it ends what earlier tests left alive and restores the globals that they changed.
///
/// Each floor's support names what of its own state tests leave behind, and then calls the floor below, so that the
/// higher floors' objects go before the lower floors' that they use:
///
///     void KeepBattleFresh(FreshProcess& fresh) {
///       fresh.reset([] { velmo::grid::destroy_grid(); }).keep(CursorTarget);
///       KeepFieldFresh(fresh);
///     }
///
/// and each test program names its own floor's, in a `fresh_process.cpp` of its own:
///
///     FreshProcess fresh(KeepBattleFresh);
class FreshProcess {
 public:
  /// `describe` is called once, as the first test begins.
  explicit FreshProcess(void (*describe)(FreshProcess&)) {
    testing::UnitTest::GetInstance()->listeners().Append(new Listener(*this, describe));
  }
  FreshProcess(const FreshProcess&) = delete;
  FreshProcess& operator=(const FreshProcess&) = delete;

  /// An action to run before each test, after those added before it.
  FreshProcess& reset(std::function<void()> action) {
    resets_.push_back(std::move(action));
    return *this;
  }

  /// Gives the globals back, before each test, the values that they hold as the first test begins.
  template <class... Globals>
  FreshProcess& keep(Globals&... globals) {
    (keep_one(globals), ...);
    return *this;
  }

  /// Gives the globals back, before each test, a value made anew, for those that start so and cannot be copied.
  template <class... Globals>
  FreshProcess& renew(Globals&... globals) {
    (reset([&globals] { globals = Globals(); }), ...);
    return *this;
  }

 private:
  template <class Global>
  void keep_one(Global& global) {
    reset([&global, initial = global] { global = initial; });
  }

  class Listener : public testing::EmptyTestEventListener {
   public:
    Listener(FreshProcess& fresh, void (*describe)(FreshProcess&)) : fresh_(fresh), describe_(describe) {}

    void OnTestProgramStart(const testing::UnitTest&) override { describe_(fresh_); }

    void OnTestStart(const testing::TestInfo&) override {
      for (const auto& action : fresh_.resets_) action();
    }

   private:
    FreshProcess& fresh_;
    void (*describe_)(FreshProcess&);
  };

  std::vector<std::function<void()>> resets_;
};
