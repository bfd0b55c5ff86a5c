/*
 * Builds the message page out of one group of controls per subject. The controls write to the
 * option globals directly, so the running game changes before anything is stored. A change of
 * opacity also goes through ApplyWindowColor, which derives the drawn colour and repaints. Closing
 * the page saves the listed options and the window colour, while the font is stored separately
 * through StoreMessageFont.
 */
#include <algorithm>

#include "app/dialogs/settings/font_dialogs.h"
#include "app/dialogs/settings/pages.h"
#include "app/dialogs/settings/speed_sample.h"
#include "base/settings/options.h"
#include "base/settings/window_color.h"
#include "platform/host/clock.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"
#include "scenario/message/fade.h"
#include "scenario/message/message_font.h"
#include "scenario/message/text/reveal.h"

namespace {

constexpr int32_t fastest_text_speed = 12;
constexpr int sample_interval = 10;  // Milliseconds.

// Both the reset button and the save on closing walk this list, so an option with a control here
// has to be in it to be reset and kept. The window colour and the font are handled apart from it.
const OptionList message_options{&MsgSkipUnseen,   &MsgSkipLowCancel, &MsgUseRuby,           &TextSpeed,
                                 &MsgAutoInterval, &MsgAutoUnit,      &MsgAutoNoVoiceToSkip, &MsgAlreadyColor,
                                 &MsgBtnAutoHide};

struct AutoStep {
  int32_t unit;
  int32_t interval;
  std::string_view label;  ///< In UTF-8.
};

// Ordered from slowest to fastest with falling units. CurrentAutoStep relies on that order.
constexpr AutoStep auto_steps[] = {{100, 2000, "速度（鈍速）"},
                                   {80, 1500, "速度（低速）"},
                                   {60, 1000, "速度（普通）"},
                                   {35, 700, "速度（高速）"},
                                   {10, 300, "速度（超速）"}};
constexpr int32_t usual_auto_step = 2;

// Takes the first step whose unit is not above MsgAutoUnit, so a value between two steps counts as
// the faster one: 50 gives the step of 35, index 3. Anything above 100 gives index 0, and anything
// below 10 matches no step and falls back to the usual one. The interval plays no part in the
// choice.
int32_t CurrentAutoStep() {
  const auto* step = std::ranges::find_if(auto_steps, [](const AutoStep& s) { return s.unit <= MsgAutoUnit; });
  return step == std::end(auto_steps) ? usual_auto_step : static_cast<int32_t>(step - auto_steps);
}

// Writes unit and interval together so that they stay a pair from the table. The step is not
// checked here; the slider's range keeps it within the array.
void SetAutoStep(int32_t step) {
  MsgAutoUnit = auto_steps[step].unit;
  MsgAutoInterval = auto_steps[step].interval;
}

// WndColor is derived from WndColorHSV, so this has to run after every change to the latter.
void ApplyWindowColor() {
  WndColor = HsvToArgb(WndColorHSV);
  UpdateMessageWindowFade();
  platform::host().window().invalidate();
}

void AddWindow(Form group) {
  // The slider and the number share this binding, so either one edits the same alpha and applies
  // it.
  const Binding opacity = Bind(WndColorHSV.alpha, ApplyWindowColor);
  const std::string& tip = "メッセージウィンドウの透明度を調整します。"_sjis;
  const Form row = group.Row();
  row.Label("不透明度"_sjis);
  row.Slider(opacity, {0, max_color_level}).Tip(tip);
  row.Number(opacity, {.high = max_color_level}).Tip(tip);
  group.Check("ボタンを自動的に隠す"_sjis, Bind(MsgBtnAutoHide))
      .Tip("メッセージウィンドウのボタンを、使っていないときに隠します。"_sjis);
}

// The closure keeps the sample and the time of the last call between calls. The exchange stores
// the new time and yields the old one, so calls at 5.00 and 5.01 advance the sample by 0.01.
// TextSpeed is read on each call, which lets the sample follow the slider while it moves.
Text RunningSample() {
  return [sample = SpeedSample(), last = platform::host_clock().now()]() mutable {
    const double now = platform::host_clock().now();
    return sample.Advance(now - std::exchange(last, now), RevealDelayForSpeed(TextSpeed));
  };
}

void AddText(Form group) {
  constexpr int sample_width = 240;
  const Form speed = group.Row();
  speed.Label("表示速度"_sjis);
  speed.Slider(Bind(TextSpeed), {0, fastest_text_speed, 1}).Tip("メッセージの表示速度を調整します。"_sjis);
  speed.Live(sample_interval).Label(RunningSample()).MinimumWidth(sample_width);
  const Form boxes = group.Row();
  boxes.Check("ルビを表示する"_sjis, Bind(MsgUseRuby))
      .Tip("難しい漢字にルビを振ります。\r\n次のメッセージから有効になります。"_sjis);
  boxes.Check("既読メッセージは色を変えて表示する"_sjis, Bind(MsgAlreadyColor))
      .Tip("既に読んだことのあるメッセージを、いつもと違う色で表示します。\r\n次のメッセージから有効になります。"_sjis);
}

void AddFont(Form row) {
  constexpr int face_width = 200;
  // Given as a function, not as a finished string, so that the field can show a face chosen later
  // through the button.
  row.Field([] { return std::string(MessageFont().log_font.face()); }).MinimumWidth(face_width);
  row.Button("変更"_sjis, ChooseMessageFont)
      .Tip(
          "メッセージウィンドウに表示する文字のフォントを変更します。\r\n"
          "表示する高さがおかしい場合、『縦方向の位置』を調整してください。\r\n次のメッセージから有効になります。"_sjis);
  row.Label("縦方向の位置"_sjis);
  row.Field([] { return std::to_string(MessageFontPosition()); });
  row.Button("調整"_sjis, AdjustFontPosition)
      .Tip("メッセージウィンドウに表示する文字の縦方向の位置を調整します。\r\n次のメッセージから有効になります。"_sjis);
}

void AddSkipping(Form group) {
  group.Check("未読メッセージも早送りする"_sjis, Bind(MsgSkipUnseen))
      .Tip(
          "早送りモードの時、まだ読んでいないメッセージも早送りします。\r\n"
          "Ctrlキーを押している時は、この設定にかかわらず早送りします。"_sjis);
  group.Check("早送りをできるだけ解除しない"_sjis, Bind(MsgSkipLowCancel))
      .Tip("早送りモードをできるだけ解除しないようにします。"_sjis);
}

void AddAutoMode(Form group) {
  const Form row = group.Row();
  row.Label([] { return sjis::from_utf8(auto_steps[CurrentAutoStep()].label); });
  // The slider moves over positions in auto_steps, 0 to 4, and not over the units themselves.
  row.Slider({CurrentAutoStep, SetAutoStep}, {0, std::ssize(auto_steps) - 1, 1})
      .Tip("自動送りモードの時、次のメッセージへ進める速さを調整します。"_sjis);
  group.Check("台詞以外を読み飛ばす"_sjis, Bind(MsgAutoNoVoiceToSkip))
      .Tip("自動送りモードの時、音声のないメッセージを読み飛ばします。"_sjis);
}

// ApplyWindowColor comes after ResetWindowColor so that the drawn colour is worked out from the
// restored one. The options and the colour are only changed in memory here and are saved when the
// page closes.
void ResetMessages() {
  ResetOptions(message_options);
  ResetWindowColor();
  ApplyWindowColor();
  StoreMessageFont(DefaultMessageFont().log_font);
}

}  // namespace

void BuildMessagePage(Form page) {
  AddWindow(page.Group("メッセージウィンドウ"_sjis));
  AddText(page.Group("文字"_sjis));
  AddFont(page.Group("フォント"_sjis).Row());
  const Form modes = page.Row();
  AddSkipping(modes.Group("早送りモード"_sjis));
  AddAutoMode(modes.Group("自動送りモード"_sjis));
  page.ResetButton(ResetMessages);
  page.OnClose([] {
    SaveOptions(message_options);
    SaveWindowColor();
  });
}
