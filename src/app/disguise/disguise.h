#pragma once

#include <QIcon>
#include <QStyle>
#include <optional>
#include <string>

#include "platform/host/message.h"

/// Keeps the game frozen and silent, under another title and icon, for as long as it lives. By itself it is the black
/// screen; the other kinds put something in front of that. See boss_key.h.
class TDISGUISE {
 public:
  /// Without a title the window keeps its own.
  explicit TDISGUISE(std::optional<std::string> title, QStyle::StandardPixmap icon = QStyle::SP_ComputerIcon);
  virtual ~TDISGUISE();
  TDISGUISE(const TDISGUISE&) = delete;
  TDISGUISE& operator=(const TDISGUISE&) = delete;

  // These ask the player, and answer true to go ahead. While one question is open, another is refused.
  bool ConfirmRestore() { return Ask(Question::Restore, {}); }
  bool ConfirmQuit(std::string_view caption = {}) { return Ask(Question::Quit, caption); }

  /// A full screen that loses activation is to be hidden, and not minimized.
  virtual bool KeepsWindowHidden() const { return false; }

  /// Paints over the frame, and answers whether to show it.
  virtual bool Present();

  /// True when it consumed a message of the main window.
  virtual bool OnMessage(const platform::Message&) { return false; }

 protected:
  virtual bool NeedsConfirm() const { return true; }

 private:
  enum class Question { Restore, Quit };

  bool Ask(Question question, std::string_view caption);

  std::optional<std::string> title_;
  QIcon game_icon_;
  int sound_limit_;
  int music_limit_;
  bool asking_ = false;
};
