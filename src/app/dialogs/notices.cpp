/*
 * Puts up the message boxes of the main window and turns the buttons pressed into answers for the
 * caller.
 */
#include "app/dialogs/notices.h"

#include <fmt/printf.h>

#include "base/system/product.h"
#include "base/text/wide_text.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

using platform::Answer;
using platform::BoxIcon;
using platform::host;

void ShowAboutDialog() {
  host().ask({.text = WideToAnsi(GetAboutText()),
              .caption = fmt::sprintf("%sについて"_sjis, GetProductTitle()),
              .icon = BoxIcon::Program});
}

// `full_screen_now` is the mode that the screen is still in, so the text names the opposite one as
// the switch that failed.
Answer ShowScreenModeError(bool full_screen_now) {
  std::string text = full_screen_now ? "ウィンドウモードへの切り替えに失敗しました。"_sjis
                                     : "フルスクリーンモードへの切り替えに失敗しました。"_sjis;
  text += "\r\n" + "未対応の解像度である可能性があります。"_sjis;
  // The advice helps only when full screen was refused. It quotes the note that the launcher puts
  // after a window size which full screen does not offer, so the two wordings must stay the same.
  if (!full_screen_now) {
    text += "\r\n\r\n" +
            "起動時の環境設定で、「フルスクリーン不可」と　” 表示されていない ”　解像度で試してみてください。"_sjis;
  }
  return host().ask(
      {.text = text,
       .caption = GetProductTitle(),
       .icon = BoxIcon::Error,
       .buttons = {{Answer::Ok, "解像度を切り替えずに、ゲームを再開"_sjis}, {Answer::No, "ゲームを終了"_sjis}}});
}

bool ConfirmLeavingFullScreen() {
  // Any answer but `Yes` keeps full screen.
  return Answer::Yes == host().ask({.text = "フルスクリーンモードが解除されますがよろしいですか？\n"
                                            "動作が不安定になることがありますのでセーブをお奨めします。"_sjis,
                                    .caption = "警告！"_sjis,
                                    .icon = BoxIcon::Warning,
                                    .buttons = platform::yes_no_buttons(),
                                    .default_button = 1});
}
