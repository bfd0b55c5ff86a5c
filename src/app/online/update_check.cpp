/*
 * Takes one update check from the stored server address to a started program, and gives up with
 * false at the first step that does not succeed. The reply is parsed and turned into an offer
 * before the player is asked, so a refused reply is never shown. After a Yes the download dialog
 * fills the update folder, from which the program is then started.
 */
#include "app/online/update_check.h"

#include <fmt/printf.h>

#include "app/online/update_dialog.h"
#include "app/online/update_reply.h"
#include "base/log/log.h"
#include "base/net/http_client.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "base/system/product.h"
#include "platform/host/host.h"
#include "platform/system/programs.h"
#include "platform/text/sjis.h"

namespace {

using platform::host;

constexpr size_t reply_size = 4096;

/// A start-up waits no longer than this for the server.
constexpr platform::HttpLimits check_limits{
    .connect = std::chrono::seconds(5), .stall = std::chrono::seconds(10), .total = std::chrono::seconds(15)};

void ShowHowToStopChecking() {
  host().ask({.text = "環境設定でアップデートのチェックを行わないようにすることが出来ます。"_sjis,
              .caption = "お知らせ"_sjis,
              .icon = platform::BoxIcon::Information});
}

// Blocks until the server has answered or a limit has run out. The log line names only the
// address, without the query.
std::optional<std::string> AskServer(const std::string& root) {
  const ProductVersion version = GetFixedFileInfo();
  HttpClient client(check_limits, platform::HttpSchemes::SecureOnly);
  const std::string request = fmt::sprintf("%s?product=%s&type=%s&major=%d&minor=%d&revision=%d", root, product_name,
                                           "release", version.major, version.minor, version.revision);
  // A session that cannot be opened, as when the network library is missing, is logged as a failed request is.
  auto reply = client.Open() && client.OpenUrl(request) ? client.ReadAll(reply_size) : std::nullopt;
  if (!reply) LogPrintf("Connect failed(%d) : %s", client.LastError(), root);
  return reply;
}

}  // namespace

bool CheckForUpdate() {
  // This comes before the settings are looked at, so files left by an earlier update go even when
  // no check follows.
  DeleteUpdateFiles();
  const std::string root = ReadRegistryText(update_server_setting);
  if (!ConnectNetwork || root.empty()) return false;
  if (!sjis::starts_with_ignoring_case(root, "https://")) {
    LogPrintf("Update refused: the server \"%s\" is not reached over https", root);
    return false;
  }

  const auto reply = AskServer(root);
  if (!reply) return false;
  const auto offer = MakeUpdateOffer(ParseUpdateReply(*reply));
  if (!offer) return false;

  const auto [major, minor, revision] = offer->version;
  // Version 1, 5 with revision 2 is shown as "ver.1.05b".
  const char letter = RevisionLetter(revision);
  const platform::MessageBox question{
      .text = fmt::sprintf("%s ver.%d.%02d%c が見つかりました。\nアップデートを行いますか？"_sjis, offer->name, major,
                           minor, letter),
      .caption = "確認"_sjis,
      .icon = platform::BoxIcon::Question,
      .buttons = platform::yes_no_buttons()};
  if (host().ask(question) != platform::Answer::Yes) {
    ShowHowToStopChecking();
    return false;
  }

  const std::string title =
      fmt::sprintf("%s ver.%d.%02d%c をダウンロードしています..."_sjis, offer->name, major, minor, letter);
  // A cancelled download comes back as Failed as well, so both let the game go on.
  if (RunUpdateDownloadDialog(title, offer->files) != DownloadResult::Downloaded) return false;
  // MakeUpdateOffer has made sure that this program is one of the files just fetched. If it does
  // not start, the files stay until the next check deletes them.
  if (!platform::start_program(UpdateFilePath(offer->program), UpdateFolder())) {
    LogPrintf("The update's program \"%s\" cannot be started.", offer->program);
    return false;
  }
  return true;
}
