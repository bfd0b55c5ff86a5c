/*
 * Builds the settings page, whose controls read and write the stored settings directly, so that
 * there is nothing to apply at the end. A control gets a pair of functions, one that reads its
 * state and one that stores a new one, and many setters also settle related values. The list of
 * resolutions is worked out afresh from the stored settings whenever it is needed, so an index
 * into it holds only while those settings stay the same. The pad controls instead share one list,
 * which is replaced in place when the pads are looked up again.
 */
#include "app/dialogs/launcher/launcher.h"
#include "app/dialogs/launcher/pad_list.h"
#include "app/hooks.h"
#include "app/startup/display_settings.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "device/graphics/application.h"
#include "platform/text/sjis.h"

namespace {

const OptionList switches{&HWCursor, &ShaderEnable, &WheelEnable, &MipMap, &MovieSkip};

void Store(std::string_view name, int32_t value) { WriteRegistryDword(value, main_section, name); }

bool IsFullScreen() { return ReadRegistryDword("Fullscreen", 0); }

/// A window has the colours of the desktop.
bool IsFullColor() { return !IsFullScreen() || ReadRegistryDword("Fullcolor", 1); }

void StoreSize(math::Size size) {
  Store("ScreenWidth", size.width);
  Store("ScreenHeight", size.height);
}

void StoreMode(const DisplayMode& mode) {
  StoreSize(mode.size);
  Store("RefreshRate", mode.refresh_rate);
}

// Names the size only; the format and the refresh rate keep the defaults of `DisplayMode`.
constexpr DisplayMode standard_mode{.size = {VirtualScreenWidth, VirtualScreenHeight}};

// A window has to be smaller than the desktop both ways. On a 1920 x 1080 desktop a stored 1600 x
// 1200 is too high, so leaving full screen replaces it with the standard size. Going to full
// screen leaves the size alone.
void SetFullScreen(bool full_screen) {
  const math::Size size = StoredScreenSize(), desktop = D3DApp->DesktopMode().size;
  if (!full_screen && (size.width >= desktop.width || size.height >= desktop.height)) StoreSize(standard_mode.size);
  Store("Fullscreen", full_screen);
}

// Writes the flag without `SetFullScreen`, as the size that it would check is overwritten by the
// next step anyway.
void StorePreset(bool full_screen, const DisplayMode& mode) {
  Store("Fullscreen", full_screen);
  StoreMode(mode);
  Store("Fullcolor", 1);
}

// With no modes, the message becomes the one entry. Its value is `selected`, which is then -1, the
// same as the combo box reads as its state, so the message is what shows as chosen.
Choices ModeChoices() {
  const DisplayModeList list = ListStoredDisplayModes();
  return list.modes.empty() ? Choices{{"対応している解像度がありません。"_sjis, list.selected}} : Numbered(list.labels);
}

// The index counts in the sorted list, which is built again here from the same settings that
// `ModeChoices` used. The range check also drops the -1 of the message entry.
void ChooseMode(int32_t index) {
  const std::vector<DisplayMode> modes = ListStoredDisplayModes().modes;
  if (index >= 0 && index < std::ssize(modes)) StoreMode(modes[index]);
}

/// A click on any switch stores them all, which also settles the movie renderer and the size of a window.
void StoreSwitches() {
  SaveOptions(switches);
  // In a window `IsFullColor` is true whatever is stored, so this writes 1 there and an earlier
  // choice of fewer colours is lost.
  Store("Fullcolor", IsFullColor());
  // Leaves either 1 or -1, whatever the option held before.
  EvrMode2 = UseNewMovieRenderer() ? 1 : -1;
  Store("EvrMode2", EvrMode2);
  // Stores the flag that is already there; the call is made for its check of the window's size.
  SetFullScreen(IsFullScreen());
}

Binding Switch(int32_t& option) { return Bind(option, StoreSwitches); }

/// One that is on by default, and is kept nowhere but in the settings file.
Binding StoredSwitch(std::string_view name) {
  // The lambdas copy the view and not its characters, so `name` must outlive the controls, as the
  // literals passed here do.
  return {[name] { return ReadRegistryDword(name, 1); },
          [name](int32_t on) {
            WriteRegistryDwordIfChanged(main_section, name, on, 1);
            StoreSwitches();
          }};
}

void AddScreenMode(Form group) {
  const Form boxes = group.Row();
  boxes.Check("フルスクリーンで起動する(&F)"_sjis, {IsFullScreen, SetFullScreen})
      .Tip("画面全体を使ってゲームをプレイします。"_sjis);
  // Reads through `IsFullColor` rather than the bare setting, so in a window the box is greyed and
  // ticked, whatever is stored.
  boxes.Check("フルカラーで表示(&C)"_sjis, {IsFullColor, StoredSwitch("Fullcolor").set})
      .EnabledIf(IsFullScreen)
      .Tip(
          "最大の色数でゲームをプレイします。\r\nチェックを外すと画質は若干落ちますが、動作が軽くなることがあります。"_sjis);

  const Form size = group.Row();
  // The choices are passed as a function and not as a finished list, because the boxes above
  // change which sizes fit and how they are labelled.
  size.Combo("解像度(&R)"_sjis, ModeChoices, {[] { return ListStoredDisplayModes().selected; }, ChooseMode})
      .FixedPitch()
      .Tip("ゲーム画面の解像度を選びます。\r\n下の方ほど高品質ですが、速度が低下することがあります。"_sjis);
  size.Button("解像度を戻す"_sjis, [] { StoreMode(standard_mode); }).Tip("解像度の設定を初期設定に戻します。"_sjis);

  const Form presets = group.Row();
  presets.Button("最高品質の解像度に設定する"_sjis, [] { StorePreset(true, D3DApp->DesktopMode()); })
      .Tip(
          "画面モードの各設定を現在のデスクトップと同じにします。\r\n"
          "液晶ディスプレイや高解像度でゲームを楽しみたい方向けですが、高速なビデオカードが必要です。"_sjis);
  presets.Button("標準的な設定にする"_sjis, [] { StorePreset(false, standard_mode); })
      .Tip("画面モードの各設定を初期設定に戻します。"_sjis);
}

void AddRendering(Form group) {
  group.Check("垂直同期を行う(&V)"_sjis, StoredSwitch("Vsync"))
      .Tip("表示速度をディスプレイ機器の垂直同期に合わせます。"_sjis);
  group.Check("シェーダを使用する(&S)"_sjis, Switch(ShaderEnable))
      .Tip("シェーダ機能を有効にし描画品質を向上させます。\r\n正常に表示されない場合は無効にしてみてください。"_sjis);
  group.Check("ミップマップを使用する(&M)"_sjis, Switch(MipMap))
      .Tip(
          "ミップマップ機能を有効にし描画品質を向上させます。\r\n"
          "正常に表示されない場合やビデオメモリが少ない場合は無効にしてみてください。"_sjis);
  group.Check("DWMコンポジションを無効にする(&D)"_sjis, {[] { return false; }, [](int32_t) {}})
      .EnabledIf([] { return false; })
      .Tip(
          "Desktop Window Manager による画面合成を無効にします。\r\n"
          "フレーム遅延を軽減出来る場合がありますが、Aeroも無効になります。\r\n"
          "OSの設定がすでに無効になっている場合は何も起こりません。"_sjis);
}

void AddMovies(Form group) {
  // The option takes 1 or -1, while a check box gives 1 or 0.
  const auto set_renderer = [](int32_t newer) { Switch(EvrMode2).set(newer ? 1 : -1); };
  group.Check("ムービーを再生しない(&O)"_sjis, Switch(MovieSkip))
      .Tip("特定の環境における問題を回避するために、ムービーを再生しません。"_sjis);
  group.Check("ムービーを新しい方式で再生する(&E)"_sjis, {UseNewMovieRenderer, set_renderer})
      .Tip("ムービーを新しい方式で再生します。\r\n再生できない場合は従来の方法で再生します。"_sjis);
}

void AddMouse(Form group) {
  group.Check("ハードウェアカーソルを使用する(&H)"_sjis, Switch(HWCursor))
      .Tip(
          "ハードウェアカーソル機能がある場合、使用することでカーソルの動きをスムーズにします。\r\n"
          "マウスカーソルがうまく動かない場合や、マウスを動かしている間ゲーム進行が止まる場合は無効にしてみてください。"_sjis);
  group.Check("マウスホイールを使用する(&W)"_sjis, Switch(WheelEnable))
      .Tip("マウスホイールによる操作を受け付けます。"_sjis);
}

// The lambdas hold `pads` by value, so the shared lists live as long as any control that uses
// them.
void AddPad(Form group, std::shared_ptr<PadDeviceLists> pads) {
  // The option is saved before the pads are looked up, because `ListPadDevices` writes "PadState"
  // itself while it probes and leaves it at 1.
  const auto probed = [pads](int32_t& option) {
    return Bind(option, [pads, &option] {
      SaveOptions({&option});
      *pads = ListPadDevices();
    });
  };
  const auto choose = [pads](int32_t index) {
    pads->selected = index;
    // The last label may be the request to choose, which has no identity. With four ports and no
    // joysticks it has index 4 beside four identities, so nothing is stored.
    if (index < std::ssize(pads->identities)) SetPadIdentity(pads->identities[index]);
  };
  const std::string& tip = "使用するゲームパッドを選択します。"_sjis;
  group.Check("ゲームパッドを使用する(&P)"_sjis, probed(PadEnable)).Tip("ゲームパッドで操作できるようにします。"_sjis);
  const Form row = group.Table(1).Row();
  row.Combo({}, Numbered({"自動"_sjis, "選ぶ"_sjis}), {[] { return PadState != 0; }, probed(PadState).set})
      .EnabledIf([] { return PadEnable; })
      .Tip(tip);
  row.Combo({}, [pads] { return Numbered(pads->labels); }, {[pads] { return pads->selected; }, choose})
      .EnabledIf([pads] { return !pads->labels.empty(); })
      .Tip(tip);
}

void AddNetwork(Form group) {
  const auto on_auto_update = [group] {
    Store("AutoUpdate", AutoUpdate);
    // The choice is stored before the hook runs, so it is kept even if the dialog closes here.
    // Ending with false means that the game does not start.
    if (ConnectNetwork && AutoUpdate && DialogHooks.CheckForUpdate()) group.EndDialog(false);
  };
  group
      .Check("インターネットに接続する(&N)"_sjis, Bind(ConnectNetwork, [] { Store("ConnectNetwork", ConnectNetwork); }))
      .Tip("インターネットに接続してオンライン機能を使用します。"_sjis);
  group.Check("起動時にアップデートをチェックする(&U)"_sjis, Bind(AutoUpdate, on_auto_update))
      .EnabledIf([] { return ConnectNetwork; })
      .Tip("起動時に最新のアップデートがないかチェックします。"_sjis);
}

void ResetEnvironment() {
  ResetOptions(switches);
  ResetOptions({&FieldReduce, &CharReduce, &DwmComposition, &EvrMode2, &ConnectNetwork, &AutoUpdate});
  // Once deleted, these read as their defaults again: a window, full colour and vertical sync on.
  for (const char* name : {"Fullscreen", "Fullcolor", "Vsync"})
    DeleteRegistryValue(RegistryHive::Product, main_section, name);
  StoreMode(standard_mode);
  for (const char* name : {"DrawMode", "DepthFormat", "FieldReduce", "CharReduce"}) Store(name, 0);
  for (const char* name : {"HWCursor", "ConnectNetwork", "AutoUpdate"}) Store(name, 1);
  ResetPadSettings();
}

}  // namespace

// The wish has no refresh rate, since each listed mode takes that of the desktop. `Start` calls
// this as well, so the game begins with the size that the page shows.
DisplayModeList ListStoredDisplayModes() {
  const gfx::Format format = IsFullColor() ? gfx::Format::X8R8G8B8 : gfx::Format::R5G6B5;
  return ListDisplayModes(D3DApp->DesktopMode(), {StoredScreenSize(), format}, !IsFullScreen());
}

void BuildEnvironmentPage(Form page) {
  const auto pads = std::make_shared<PadDeviceLists>(ListPadDevices());
  AddScreenMode(page.Group("画面モード"_sjis));
  const Form table = page.Table(1);
  const Form upper = table.Row();
  AddRendering(upper.Group("描画"_sjis));
  const Form input = upper.Group("操作"_sjis);
  AddMouse(input);
  AddPad(input, pads);
  const Form lower = table.Row();
  AddMovies(lower.Group("ムービー"_sjis));
  AddNetwork(lower.Group("ネットワーク"_sjis));
  page.ResetButton([pads] {
    // The reset comes first, then the shared lists are emptied in place, which every pad control
    // sees because they all hold the same object.
    ResetEnvironment();
    *pads = {};
  });
}
