#pragma once

#include "base/process/process.h"

/// Runs a story scene. There is one for each level of the script stack, which starts and releases it.
///
/// A jump, a return or a restart releases it in the middle of its own `Update`, so that must be called inside a
/// `CallScope`, as the process stack does.
class CScriptProcess final : public CProcess {
 public:
  CScriptProcess();

  int Update(double step) override;
};
