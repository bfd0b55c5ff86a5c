#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/support/game_test.h"
#include "base/files/resource_path.h"
#include "platform/files/drives.h"
#include "platform/text/sjis.h"
#include "scenario/message/message_window.h"
#include "script/stack/scripts.h"

/// The whole game with the sample's pictures, sounds and words, and a script "start" of the test's own.
class TaleTest : public GameTest {
 protected:
  /// Before the first `Play`. The labels are functions of `labels`, and the game begins at `top`.
  void WriteTale(std::string_view utf8) {
    namespace fs = std::filesystem;
    const fs::path sample = platform::program_file().parent_path().parent_path() / "game";
    // The process of a test's other run does this again, on the same folders.
    fs::copy(sample / "script", folder.program() / "script",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const fs::path& entry : fs::directory_iterator(sample)) {
      const fs::path link = folder.program() / entry.filename();
      if (entry.filename() != "script" && !fs::is_symlink(link)) fs::create_symlink(entry, link);
    }
    UseOwnInstallation();
    folder.write(ScriptPath("start"),
                 "_include '_pictures' _SetTextDrawTime(0) local labels = scene() " + sjis::from_utf8(utf8));
  }

  /// Presses Enter, and lets what follows come to rest.
  void Confirm(int times = 1) {
    while (times-- > 0) Play("key Return\nwait 30");
  }

  /// The texts of the backlog, each followed by "|".
  static std::string Backlog() {
    std::string texts;
    for (const CMessageEntry& entry : GetMessageWindow().Backlog()) {
      for (const std::string& text : entry.texts) texts += text;
      texts += '|';
    }
    return texts;
  }
};
