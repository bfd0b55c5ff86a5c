#pragma once

#include <string>

#include "base/process/process.h"

/// Runs a story scene: takes the reader's input, counts the waits down, steps the script when nothing holds it, and
/// draws the pictures and the message window. There is one for each level of the script stack, which starts and
/// releases it.
///
/// A jump, a return or a restart releases it in the middle of its own `Update`, so that must be called inside a
/// `CallScope`, as the process stack does.
class CScriptProcess final : public CProcess {
 public:
  CScriptProcess();

  int Update(double step) override;
  int Draw() override;

  /// Consumes the clicks and keys that choose links or stop a movie.
  int OnMessage(const platform::Message& message) override;

  // See cancel_label.h.
  std::string cancel_label;
  bool cancelled = false;
};
