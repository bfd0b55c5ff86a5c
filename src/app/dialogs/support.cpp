/*
 * Tells of an unclean exit and prepares a support mail, reading the log and the texts under a
 * QuietLog. In the notice, the buttons for the manual and the mail do not end the dialog; the
 * other two end it with true or false, the answer that ShowUncleanExitNotice is after.
 */
#include "app/dialogs/support.h"

#include "app/dialogs/form/controls.h"
#include "app/dialogs/form/form.h"
#include "app/startup/crash_markers.h"
#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/screen/links.h"
#include "base/system/product.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

namespace {

std::string LoadQuietly(std::string_view path) {
  const QuietLog quiet;
  const auto file = LoadFile(path);
  return file ? std::string(platform::as_text(*file)) : std::string();
}

std::string LoadDocument(std::string_view name) { return LoadQuietly(GetResourcePath(ResourceKey::Document, name)); }

void BuildNotice(Form dialog) {
  dialog.TextView(LoadDocument("emergency.txt"));
  const Form buttons = dialog.Row();
  const auto start = [dialog] {
    // Only a start changes the flag here; going back to Windows leaves it as it was.
    SetSafetyQuit(false);
    dialog.EndDialog(true);
  };
  buttons.Button("マニュアルの表示(&M)"_sjis, OpenManual);
  buttons.Button("サポートにメールを送る(&S)"_sjis, SendSupportMail);
  buttons.Button("ゲームを起動する(&G)"_sjis, start).Default().Focus();
  buttons.Button("Windowsに戻る(&X)"_sjis, [dialog] { dialog.EndDialog(false); });
}

}  // namespace

std::string LoadLogText() { return LoadQuietly(GetLogPath()); }

void SendSupportMail() {
  const std::string log = LoadLogText();
  // An empty log is copied as it is, without "support.txt".
  CopyToClipboard(log.empty() ? log : log + LoadDocument("support.txt"));
  // The body's "%0D%0A" breaks are in an argument, since in the format they would be read as
  // conversions.
  platform::host().open_address(fmt::sprintf(
      "mailto:%s?subject=%s%s&body=%s", SupportAddress(), GetProductTitle(), ":サポート依頼"_sjis,
      "%0D%0ACtrlキーを押しながら、Vを押してください。%0D%0A前回動作時のレポートが貼り付けられます。%0D%0A"_sjis));
}

bool ShowUncleanExitNotice() { return RunDialog(GetProductTitle(), BuildNotice); }
