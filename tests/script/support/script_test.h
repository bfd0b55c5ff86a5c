#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "base/support/game_folder.h"

/// The game's script host on an empty installation. The host starts with the first call that needs it, so a test can
/// write its own "_global" before. Each level gets a process that does nothing: step with `RunScript`.
///
///     EXPECT_EQ(Eval("1 + 1, 'a', nil"), "2 a nil");
///     EXPECT_THAT(ErrorOf("error('no')"), HasSubstr("no"));
class ScriptTest : public testing::Test {
 protected:
  ScriptTest();
  ~ScriptTest() override;

  void WriteScript(std::string_view name, std::string_view source) const;

  /// Runs statements, and answers what they return, as `tostring` gives it, with blanks between.
  /// An error fails the test.
  static std::string Lua(std::string_view statements);

  /// The same for a list of expressions.
  static std::string Eval(std::string_view expressions);

  /// The error that the statements raise, or the empty text.
  static std::string ErrorOf(std::string_view statements);

  GameFolder folder;
};
