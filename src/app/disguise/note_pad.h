#pragma once

#include <memory>

#include "app/disguise/disguise.h"
#include "device/screen/dialog_mode.h"

// The disguises that look like a text editor, and are one: they show the player's memo, and save it as they close.

class TDISGUISE_NOTEPAD : public TDISGUISE {
 protected:
  TDISGUISE_NOTEPAD();

 private:
  DialogScope scope_;
};

/// Takes the place of the game's picture and menu in the main window. Null when that is not showing.
std::unique_ptr<TDISGUISE> MakeWindowedNotePad();

enum class NotePadEnd { Restore, Quit };

/// A window of its own, which covers the game's.
class TDISGUISE_NOTEPAD_FULLSCREEN final : public TDISGUISE_NOTEPAD {
 public:
  /// Shows the editor until the player has confirmed one of the two ways out.
  NotePadEnd Run();

  bool OnMessage(const platform::Message& message) override;

 private:
  QWidget* editor_ = nullptr;  ///< During `Run`.
};
