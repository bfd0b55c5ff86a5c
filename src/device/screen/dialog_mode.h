#pragma once

/// Enters or leaves the mode in which a dialog lies over the game and time stands still. Calls nest.
void EnableDialogBox(bool on);

/// Keeps the dialog mode on for as long as it lives. Put one around every modal dialog and message box.
class DialogScope {
 public:
  DialogScope() { EnableDialogBox(true); }
  ~DialogScope() { EnableDialogBox(false); }
  DialogScope(const DialogScope&) = delete;
  DialogScope& operator=(const DialogScope&) = delete;
};

/// Enters the mode and leaves it at once, which lets time run and shows the cursor anew.
inline void CycleDialogMode() { const DialogScope scope; }
