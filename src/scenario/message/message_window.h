#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/font/font_desc.h"

class BacklogView;

struct CMessageEntry {
  std::string name;
  std::string face;
  std::vector<std::string> voices;
  SFontDesc font;
  std::vector<std::string> texts;
};

/// The message that the script is putting together, those that went before it, and the view in which they are read
/// again. What is on the screen belongs to the slots (slot.h).
class CMessageWindow {
 public:
  CMessageWindow();
  ~CMessageWindow();

  // These do nothing while the backlog is open.
  void SetName(std::string_view name);
  void SetFace(std::string_view face);
  void AddVoice(std::string_view voice);
  /// Without a description it takes that of the slot font.
  void SetEntryFont(const std::optional<SFontDesc>& font = {});
  void AddText(std::string_view text);

  /// Starts a new message. The old one is kept unless it is blank and silent, recording is off or the backlog is open.
  void CommitToBacklog();

  /// Starts a new message, and forgets the old one.
  void DropCurrentEntry();

  /// Records a whole message, and leaves the one that is being put together as it is.
  void SetMessage(std::string_view text, std::string_view name = {}, std::string_view voice = {},
                  std::string_view face = {});

  /// Forgets every message, and destroys the view.
  void Clear();

  const CMessageEntry& CurrentEntry() const { return current_; }
  /// The oldest comes first.
  const std::deque<CMessageEntry>& Backlog() const { return backlog_; }

  /// Stops auto and skip mode, and hides the windows and menus until it is closed.
  void OpenBacklog(bool at_oldest = false);
  void CloseBacklog();

  /// Null unless the backlog is open or fading out.
  BacklogView* View() const { return view_.get(); }
  void DropFadedView();

  /// Writes the rows on show and the newest message to the log.
  void DumpBacklog() const;

 private:
  std::deque<CMessageEntry> backlog_;
  CMessageEntry current_;
  std::unique_ptr<BacklogView> view_;
};

CMessageWindow& GetMessageWindow();

bool IsBacklogOpen();
