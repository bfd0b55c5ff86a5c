/*
 * Runs the launcher's dialog with its two pages and a start button that stays disabled until the
 * archives are mounted. Pressing it hands the chosen size over in `LauncherScreenSize` and ends
 * the dialog with true.
 */
#include "app/dialogs/launcher/launcher.h"

#include "app/startup/display_settings.h"
#include "base/archive/archives.h"
#include "base/screen/links.h"
#include "base/system/product.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

namespace {

enum Page : int32_t { news_page, environment_page };

constexpr math::Size launcher_size{700, 520};
constexpr int archive_poll_interval = 100;  // Milliseconds.
constexpr int start_button_width = 220;

bool ConfirmStartWithoutMode() {
  return platform::Answer::Yes ==
         platform::host().ask({.text =
                                   "対応している解像度がないので、このままでは動作しないと思われます。\r\n"
                                   "「フルスクリーンで起動する」「フルカラーで表示」等を変更してみてください。\r\n\r\n"
                                   "このままゲームを起動しますか？"_sjis,
                               .icon = platform::BoxIcon::Warning,
                               .buttons = platform::yes_no_buttons(),
                               .default_button = 1});
}

// The list can be empty only for full screen, as a window is always given one size. The page is
// switched and refreshed before the question, so that the settings it speaks of are in view, and
// the player who declines is left there.
void Start(Form dialog, int32_t& page) {
  const DisplayModeList list = ListStoredDisplayModes();
  if (list.modes.empty()) {
    page = environment_page;
    dialog.Refresh();
    if (!ConfirmStartWithoutMode()) return;
  }
  LauncherScreenSize = list.size;
  dialog.EndDialog(true);
}

std::string StartLabel() {
  return AreArchivesMounted() ? "ゲームを開始します"_sjis : "データを読み込んでいます..."_sjis;
}

}  // namespace

bool ShowLauncher() {
  // The tabs and the start button both refer to this variable, which stays alive because
  // `RunDialog` returns only when the dialog is over.
  int32_t page = news_page;
  return RunDialog(GetProductTitle(), [&page](Form dialog) {
    dialog.Tabs({{"お知らせ"_sjis, BuildNewsPage}, {"環境設定"_sjis, BuildEnvironmentPage}}, Bind(page), launcher_size);
    const Form row = dialog.Row();
    row.Link("マニュアルの表示"_sjis, OpenManual);
    row.Stretch();
    // Looks again every 100 milliseconds, so that the label and the enabled state follow the
    // mounting of the archives.
    row.Live(archive_poll_interval)
        .Button([] { return StartLabel(); }, [dialog, &page] { Start(dialog, page); })
        .EnabledIf(AreArchivesMounted)
        .MinimumWidth(start_button_width)
        .Default();
  });
}
