#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Fetching the files of an update into a private folder, on a thread of its own. The thread reaches its dialog only
// through the events that it posts.

enum class DownloadResult { Downloaded = 1, Failed = 3 };

struct DownloadEvent {
  enum class Kind {
    Text,      ///< For the line above the bar.
    Progress,  ///< `value` in thousandths.
    Error,     ///< A box to show; the download has ended with `Failed`.
    End,       ///< `value` is a `DownloadResult`.
  };

  Kind kind = Kind::Text;
  std::string text;
  int value = 0;
};

using DownloadSink = std::function<void(DownloadEvent)>;

struct DownloadControl {
  std::atomic<bool> cancel = false;  ///< The player's: the files are deleted, and the result is `Failed`.
  std::atomic<bool> abort = false;   ///< The dialog's, as it goes: the current exchange ends at once.
};

/// The game path of the folder, without a closing backslash.
std::string UpdateFolder();

/// The game path of a file of the update.
std::string UpdateFilePath(std::string_view name);

/// Deletes the plain files of the update folder.
void DeleteUpdateFiles();

/// Measures every file, then fetches them in order. Ends by posting `End`, or `Error` after a failure.
void UpdateDownloadThread(const std::vector<std::string>& addresses, DownloadControl& control,
                          const DownloadSink& post);
