/*
 * Downloads the files of an update one after another on a worker thread and reports by events.
 * Every address is opened once to add up the sizes, and only then are the files fetched, so that
 * progress can be given as a share of the whole. The Downloader keeps one client, one buffer and
 * the running totals for all files. The thread posts exactly one closing event, and deletes the
 * files again unless everything succeeded.
 */
#include "app/online/update_download.h"

#include <fmt/printf.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/online/update_reply.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/net/http_client.h"
#include "base/system/product.h"
#include "base/text/byte_size.h"
#include "platform/files/file_handle.h"
#include "platform/files/file_system.h"
#include "platform/files/private_folder.h"
#include "platform/text/sjis.h"

namespace {

using Clock = std::chrono::steady_clock;
using Kind = DownloadEvent::Kind;

constexpr auto text_interval = std::chrono::milliseconds(100);
constexpr auto first_bytes_wait = std::chrono::milliseconds(100);
constexpr auto pause_before_end = std::chrono::seconds(1);
constexpr size_t least_buffer = 16 * 1024;
constexpr int http_ok = 200;

struct Download {
  std::string address;
  uint64_t size = 0;
};

/// Waits, unless the dialog goes meanwhile.
void Pause(Clock::duration time, const DownloadControl& control) {
  // Sleeps in slices of 10 ms, so that an abort cuts the wait short almost at once.
  for (const auto until = Clock::now() + time; Clock::now() < until && !control.abort;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

class Downloader {
 public:
  // Keeps references to the control and the sink, and gives the client the address of the abort
  // flag, so both arguments must outlive this object. No total time is set, because a large file
  // may take long as long as data keeps coming.
  Downloader(DownloadControl& control, const DownloadSink& post)
      : control_(control),
        post_(post),
        client_({.connect = std::chrono::seconds(10), .stall = std::chrono::seconds(20), .abort = &control.abort},
                platform::HttpSchemes::SecureOnly) {}

  /// False after a failure, which has been told.
  bool Measure(const std::vector<std::string>& addresses) {
    if (!client_.Open()) return Fail({});
    for (const std::string& address : addresses) {
      const bool opened = client_.OpenUrl(address);
      // A file without a stated length ends the update too, since neither the total nor the check
      // in Fetch could do without it.
      const auto length = opened && client_.StatusCode() == http_ok ? client_.ContentLength() : std::nullopt;
      if (!length) {
        // An abort makes the request fail as well, and that must not be told as an error.
        if (Cancelled()) return false;
        // The number is the HTTP status when the server answered, such as 404, and the client's
        // error otherwise.
        LogPrintf("Connect failed(%d) : %s", opened ? client_.StatusCode() : client_.LastError(), address);
        return Fail({});
      }
      downloads_.push_back({address, *length});
      total_ += *length;
    }
    return true;
  }

  bool FetchAll() {
    // Stops at the first file that fails, so at most one failure is told.
    return std::ranges::all_of(downloads_, [&](const Download& download) { return Fetch(download); });
  }

  bool Cancelled() const { return control_.cancel || control_.abort; }

  /// Its failure has been told.
  bool Failed() const { return failed_; }

 private:
  struct Messages {
    std::string creation_failed;
    std::string download_failed;
  };

  bool Fetch(const Download& download) {
    const std::string name = UpdateFileName(download.address).value_or("");
    const std::string path = UpdateFilePath(name);
    const Messages messages{
        fmt::sprintf("%s の作成に失敗しました。\nアップデートを中断します。"_sjis, path),
        fmt::sprintf("%s のダウンロードでエラーが発生しました。\nアップデートを中断します。"_sjis, download.address)};

    platform::FileHandle file;
    // The local file is created before the address is opened again, so a folder that cannot be
    // written costs no transfer.
    if (name.empty() || !platform::make_private_folder(UpdateFolder()) ||
        !file.open(path, platform::FileHandle::Mode::Overwrite)) {
      return Fail(messages.creation_failed);
    }
    // The length must still be the measured one, or the shares of the total would no longer add
    // up. MakeBuffer comes last because it reads from the opened reply.
    if (!client_.OpenUrl(download.address) || client_.StatusCode() != http_ok ||
        client_.ContentLength() != download.size || !MakeBuffer()) {
      return Stop(messages.download_failed);
    }
    return Copy(download, name, file, messages);
  }

  /// As large as what has come at first, and never smaller than before.
  bool MakeBuffer() {
    Pause(first_bytes_wait, control_);
    size_t available = 0;
    if (!client_.Read({}, available)) return false;
    // With 40000 bytes waiting the buffer gets 40000, with 3000 it gets 16384; a later file with
    // 20000 waiting leaves it at 40000.
    buffer_.resize(std::max({buffer_.size(), available, least_buffer}));
    return true;
  }

  bool Copy(const Download& download, const std::string& name, platform::FileHandle& file, const Messages& messages) {
    uint64_t done = 0;
    Clock::time_point last_text{};
    while (!Cancelled()) {
      // Counts all files together: after the first of two files with 3000 and 1000 bytes it is
      // 3000 * 1000 / 4000 = 750. Empty files alone would make the total zero.
      const uint64_t per_mille = total_ == 0 ? 0 : (written_ * 1000) / total_;
      // The text is held to one per interval, but the pass at the full size skips that limit, so
      // the last figures are shown. They go out before the read that finds nothing more.
      if (Clock::now() - last_text >= text_interval || done == download.size) {
        last_text = Clock::now();
        post_({Kind::Text, ProgressText(name, done, download.size, per_mille)});
      }
      post_({Kind::Progress, {}, static_cast<int>(per_mille)});

      size_t count = 0;
      if (!client_.Read(buffer_, count)) return Stop(messages.download_failed);
      if (count == 0) break;
      // Checked before writing, so the file never grows past its measured size.
      if (done + count > download.size) return Fail(messages.download_failed);
      if (!file.write(platform::ByteView(buffer_.data(), count))) return Fail(messages.creation_failed);
      done += count;
      written_ += count;
    }
    // Must precede the size check, since a cancelled file is usually short and would be told as a
    // failure.
    if (Cancelled()) return false;
    if (done != download.size) return Fail(messages.download_failed);
    // Data that cannot be flushed counts as a failed file, although every write succeeded.
    return file.flush() || Fail(messages.creation_failed);
  }

  static std::string ProgressText(const std::string& name, uint64_t done, uint64_t size, uint64_t per_mille) {
    // 437 thousandths are written as "43.7%".
    return fmt::sprintf("%s をダウンロードしています(%s/%s)\n%d.%01d%% 完了しました。"_sjis, name,
                        FormatByteSize(static_cast<int64_t>(done)), FormatByteSize(static_cast<int64_t>(size)),
                        per_mille / 10, per_mille % 10);
  }

  /// A failure, unless the dialog asked for it.
  bool Stop(const std::string& message) {
    // Used after network calls, which an abort makes fail too; Cancelled tells the two apart.
    if (!Cancelled()) Fail(message);
    return false;
  }

  bool Fail(const std::string& message) {
    if (!message.empty()) LogPrintf("%s", message);
    // Tells UpdateDownloadThread that the closing event has been posted. With an empty message
    // that event is a plain End, which closes the dialog without a box.
    failed_ = true;
    post_(message.empty() ? DownloadEvent{Kind::End, {}, static_cast<int>(DownloadResult::Failed)}
                          : DownloadEvent{Kind::Error, message});
    return false;
  }

  DownloadControl& control_;
  const DownloadSink& post_;
  HttpClient client_;
  std::vector<Download> downloads_;
  uint64_t total_ = 0;
  uint64_t written_ = 0;
  std::vector<uint8_t> buffer_;
  bool failed_ = false;
};

}  // namespace

std::string UpdateFolder() {
  // The name "update" is there only to be cut off again with its backslash, which leaves the
  // folder that UpdateFilePath uses.
  const std::string file = GetResourcePath(ResourceKey::Temporary, product_name, "update");
  return file.substr(0, file.rfind('\\'));
}

std::string UpdateFilePath(std::string_view name) {
  return GetResourcePath(ResourceKey::Temporary, product_name, name);
}

void DeleteUpdateFiles() {
  for (const platform::FolderEntry& entry : platform::list_folder(UpdateFolder())) {
    if (!entry.is_folder()) platform::delete_file(UpdateFolder() + "\\" + entry.name);
  }
}

void UpdateDownloadThread(const std::vector<std::string>& addresses, DownloadControl& control,
                          const DownloadSink& post) {
  Downloader downloader(control, post);
  const bool fetched = downloader.Measure(addresses) && downloader.FetchAll();
  if (downloader.Failed()) {
    // The dialog may already be closing by now, but its join waits for this deletion.
    DeleteUpdateFiles();
    return;
  }
  if (!fetched || downloader.Cancelled()) {
    DeleteUpdateFiles();
    post({DownloadEvent::Kind::End, {}, static_cast<int>(DownloadResult::Failed)});
    return;
  }
  // The player may still cancel while the last second runs out.
  Pause(pause_before_end, control);
  if (downloader.Cancelled()) {
    DeleteUpdateFiles();
    post({DownloadEvent::Kind::End, {}, static_cast<int>(DownloadResult::Failed)});
    return;
  }
  post({DownloadEvent::Kind::End, {}, static_cast<int>(DownloadResult::Downloaded)});
}
