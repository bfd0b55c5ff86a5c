#include "gamedata/player/has_change.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

/// Counts its recomputations; it can be told to fail them.
class Derived : public velmo::has_change_t {
 public:
  /// Changes something inside a scope, which `fail` then leaves by an exception.
  void change(bool fail) {
    const change_scope_t scope(*this);
    mark_changed();
    if (fail) throw std::runtime_error("change");
  }

  int recomputed = 0;
  bool refuse = false;

 private:
  void on_change() override {
    if (refuse) throw std::runtime_error("recomputation");
    ++recomputed;
  }
};

TEST(ChangeScope, AScopeLeftByAnExceptionStillRecomputes) {
  Derived derived;
  EXPECT_THROW(derived.change(true), std::runtime_error);
  EXPECT_EQ(derived.recomputed, 1);
}

TEST(ChangeScope, ARecomputationThatFailsIsTriedAgainByTheNextScope) {
  Derived derived;
  derived.refuse = true;
  try {
    derived.change(true);
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "change") << "the exception that left the scope goes on";
  }
  EXPECT_THROW(derived.change(false), std::runtime_error) << "outside an exception, its own goes on";
  derived.refuse = false;
  derived.change(false);
  EXPECT_EQ(derived.recomputed, 1);
}

}  // namespace
