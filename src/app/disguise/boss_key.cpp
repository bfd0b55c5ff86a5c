/*
 * Puts the disguise on and takes it off, and owns the one that is worn. PutOn stores the object
 * before it sets DisguiseActive, and RemoveDisguise clears the flag before it destroys the object,
 * so a set flag means that there is a disguise. The note pad of a full screen blocks inside
 * StartDisguise, while the other kinds return at once.
 */
#include "app/disguise/boss_key.h"

#include <memory>

#include "app/disguise/note_pad.h"
#include "app/disguise/tray.h"
#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/screen/window_messages.h"
#include "base/settings/options.h"

namespace {

/// The values of the two settings. Any other counts as `Black`.
enum class DisguiseKind { None = 0, Black = 1, NotePad = 2, Tray = 3 };

std::unique_ptr<TDISGUISE> active;

// The cast lets unknown numbers through: a 7 is not `None`, matches no kind in MakeDisguise and
// ends as the black screen.
DisguiseKind ChosenKind() { return static_cast<DisguiseKind>(Windowed ? WindowDisguiseType : FullScreenDisguiseType); }

/// The black screen stands in for a kind that this desktop cannot show.
std::unique_ptr<TDISGUISE> MakeDisguise(DisguiseKind kind) {
  std::unique_ptr<TDISGUISE> disguise = kind == DisguiseKind::NotePad ? MakeWindowedNotePad()
                                        : kind == DisguiseKind::Tray  ? MakeTrayDisguise()
                                                                      : nullptr;
  return disguise ? std::move(disguise) : std::make_unique<TDISGUISE>("");
}

void PutOn(std::unique_ptr<TDISGUISE> disguise) {
  active = std::move(disguise);
  DisguiseActive = FrameHold = true;
  platform::host().window().invalidate();
}

void RunFullScreenNotePad() {
  auto owner = std::make_unique<TDISGUISE_NOTEPAD_FULLSCREEN>();
  // The reference stays good after the move, which hands over the pointer and leaves the object in
  // place.
  TDISGUISE_NOTEPAD_FULLSCREEN& note_pad = *owner;
  PutOn(std::move(owner));
  // The disguise stays on here, so the game does not reappear before the posted message is
  // handled.
  if (note_pad.Run() == NotePadEnd::Quit) return MainWindow().post({message_id::quit_now});
  RemoveDisguise();
  platform::host().window().show();
  MainWindow().send({message_id::activation_changed, true});
}

}  // namespace

TDISGUISE* ActiveDisguise() { return active.get(); }

bool IsDisguiseAllowed() { return active || ChosenKind() != DisguiseKind::None; }

void StartDisguise() {
  if (active) {
    if (active->ConfirmRestore()) RemoveDisguise();
  } else if (ChosenKind() == DisguiseKind::NotePad && !Windowed) {
    RunFullScreenNotePad();
  } else if (ChosenKind() != DisguiseKind::None) {
    PutOn(MakeDisguise(ChosenKind()));
  }
}

void RemoveDisguise() {
  DisguiseActive = false;
  active.reset();
}
