#pragma once

#include <cstddef>
#include <memory>

// The menus that lie over the game: the system menu, the save and load screens and the message boxes. While any is
// open the story stands still, takes no input, and takes no snapshot for a save; the menu windows beneath, such as a
// choice, keep still too, and the one that had the focus gets it back when the last overlay closes.

enum class OverlayKind { SystemMenu, SaveMenu, LoadMenu, MessageBox, EndMessageBox };

class COverlayMenu {
 public:
  explicit COverlayMenu(OverlayKind kind) : kind_(kind) {}
  virtual ~COverlayMenu() = default;
  COverlayMenu(const COverlayMenu&) = delete;
  COverlayMenu& operator=(const COverlayMenu&) = delete;

  OverlayKind Kind() const { return kind_; }

  /// Takes the menu from the screen. `code` is 0 for a plain cancel; the menu tells its owner.
  virtual void OnClose(int code) = 0;

 private:
  const OverlayKind kind_;
};

/// The stack holds the menu until it is closed.
void PushOverlayMenu(std::shared_ptr<COverlayMenu> menu);

/// Takes it off the stack and calls its `OnClose`. False when it was not there.
bool CloseOverlayMenu(const COverlayMenu& menu, int code = 0);

size_t OverlayMenuCount();
inline bool IsOverlayMenuOpen() { return OverlayMenuCount() > 0; }
bool IsOverlayOpen(OverlayKind kind);
bool IsSaveLoadMenuOpen();
/// Either kind of box.
bool IsMessageBoxOpen();
bool IsEndMessageBoxOpen();

/// Closes them all, newest first. True when there was one.
bool CloseOverlayMenus(int code);
/// The save and load screens first, then the rest.
void CloseAllOverlayMenus();

// Each closes the newest menu of its kind, and answers whether there was one.
bool CloseSaveMenu();
bool CloseLoadMenu();
