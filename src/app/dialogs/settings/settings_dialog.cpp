/*
 * Runs the settings as one dialog of five tabs. A window command is looked up in page_commands and
 * its position becomes the tab to open. That tab is held in a variable bound to the tab control,
 * so it lasts between openings for as long as the program runs.
 */
#include "app/dialogs/settings/settings_dialog.h"

#include <algorithm>

#include "app/dialogs/settings/pages.h"
#include "base/screen/window_messages.h"
#include "device/screen/dialog_mode.h"
#include "platform/text/sjis.h"

namespace {

constexpr math::Size dialog_size{640, 470};

/// In the order of the tabs.
constexpr uint32_t page_commands[] = {command_id::sound_page, command_id::message_page, command_id::voice_page,
                                      command_id::other_page, command_id::system_info_page};

int32_t remembered_tab = 0;

void BuildSettings(Form dialog) {
  // The order has to match page_commands, since positions there are used as tab numbers.
  dialog.Tabs({{"サウンド"_sjis, BuildSoundPage},
               {"メッセージ"_sjis, BuildMessagePage},
               {"ボイス"_sjis, BuildVoicePage},
               {"その他"_sjis, BuildOtherPage},
               {"動作環境"_sjis, BuildSystemInfoPage}},
              Bind(remembered_tab), dialog_size);
  const Form row = dialog.Row();
  row.Stretch();
  row.Button("閉じる"_sjis, [dialog] { dialog.EndDialog(true); }).Default();
}

}  // namespace

void OpenSettingsDialog(uint32_t command) {
  if (const auto* page = std::ranges::find(page_commands, command); page != std::end(page_commands)) {
    remembered_tab = static_cast<int32_t>(page - page_commands);
  }
  // Has to live until RunDialog returns.
  const DialogScope scope;
  RunDialog("環境設定"_sjis, BuildSettings);
}
