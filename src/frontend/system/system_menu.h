#pragma once

#include "base/object/ref.h"
#include "base/process/process.h"
#include "device/graphics/resources/plane.h"

/// The system menu as a process, "SystemMenu", on top of the scene that it pauses. It shows that scene as it was
/// when the menu opened, darkened, and lets the scene below go on with its update: the open overlay keeps the story
/// from stepping.
class toplevel_t final : public CProcess {
 public:
  toplevel_t();

  int Update(double step) override;
  int Draw() override;

 private:
  ~toplevel_t() override = default;

  void TakeSnapshot();

  Ref<D3DPlane> snapshot_;
  double shown_ = 0;  ///< Seconds since the snapshot, for the darkening.
};

/// No other modal overlay is open, and the game allows the menu.
bool CanOpenSystemMenu();

/// Closes an open system menu, or else opens one when it may. True when it opened one.
bool ToggleSystemMenu();
bool IsSystemMenuOpen();
