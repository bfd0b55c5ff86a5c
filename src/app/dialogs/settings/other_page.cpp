/*
 * Builds the page for menus, disguise, pausing, scenario, image filters and battle. Its controls
 * change the option globals at once, and SaveOthers stores them when the page closes. The filters
 * are the exception, being saved and drawn with each change, and the pause is stored only while
 * the game is windowed. The option lists serve both reset and save, so a new option has to join
 * one of them or be handled by itself in both places.
 */
#include <algorithm>

#include "app/dialogs/settings/pages.h"
#include "app/hooks.h"
#include "base/screen/frame_control.h"
#include "base/screen/screen.h"
#include "base/settings/options.h"
#include "base/settings/registry.h"
#include "device/cursor/cursor_table.h"
#include "device/graphics/application.h"
#include "device/graphics/resources/image_file_cache.h"
#include "device/graphics/state/quality.h"
#include "gamedata/tables/difficulties.h"
#include "platform/text/sjis.h"

namespace {

constexpr int32_t balloon_time_step = 500;  // Milliseconds.
// Together with the step this lets the slider choose 0, 500, 1000 or 1500 milliseconds.
constexpr int32_t balloon_time_steps = 3;
constexpr int list_column = 1;

// All but the pause, which only a window stores, and the filters, which are stored at once.
const OptionList menu_and_disguise_options{&BalloonEnable, &BalloonTime,        &CursorAutoMove,        &CursorSpeed,
                                           &CursorImage,   &WindowDisguiseType, &FullScreenDisguiseType};
// LimitDifferenceCG and HSceneSkip have no control on this page, but are reset and saved with the
// others.
const OptionList scenario_options{&AdvEffectEnable, &AdvCacheStand, &LimitDifferenceCG, &HSceneSkip};
const OptionList battle_options{&BattleDifficulty, &BattleAutoNext, &BattleGridLine3, &BattleCameraHReverse,
                                &BattleCameraVReverse};
/// The page does not show these. It stores them as they are, and its reset leaves them so.
const OptionList hidden_options{&ShadowEnable, &GlareEnable, &BumpEnable, &ReflectLevel};

void AddBalloons(Form table) {
  const Condition on = [] { return BalloonEnable; };
  table.Row()
      .Check("説明ウィンドウ"_sjis, Bind(BalloonEnable))
      .Tip("特定のメニューで説明が吹き出しで表示されます。"_sjis);
  const Form row = table.Row();
  // Integer arithmetic splits the time into seconds and tenths: 1500 gives 1 and 500 / 100 = 5,
  // shown as 1.5.
  row.Label([] { return fmt::sprintf("表示まで %d.%d秒"_sjis, BalloonTime / 1000, BalloonTime % 1000 / 100); })
      .EnabledIf(on);
  // Translates between milliseconds and slider positions. A stored time between two steps is
  // rounded down for display, so 700 shows as position 1, and the option keeps its 700 until the
  // slider is moved.
  const Binding steps{[] { return BalloonTime / balloon_time_step; },
                      [](int32_t n) { BalloonTime = n * balloon_time_step; }};
  row.Slider(steps, {0, balloon_time_steps, 1})
      .EnabledIf(on)
      .Tip("説明ウィンドウを表示するまでの時間を調整します。"_sjis);
}

// CursorSpeed counts from 1, the fastest, and has to stay within 1 to 4 to pick one of the four
// words.
std::string CursorSpeedLabel() {
  const std::string words[] = {"瞬時"_sjis, "高速"_sjis, "中速"_sjis, "低速"_sjis};
  return fmt::sprintf("速度(%s)"_sjis, words[CursorSpeed - 1]);
}

void AddCursor(Form table) {
  const Condition on = [] { return CursorAutoMove; };
  table.Row()
      .Check("マウスカーソル自動移動"_sjis, Bind(CursorAutoMove))
      .Tip("メニューが表示されたときに自動的にマウスカーソルが移動します。"_sjis);

  // Mirrors the value so that the right end of the slider is the fast one. With a slowest speed of
  // 4, speed 1 sits at position 4 and speed 4 at position 1. The mirror is its own inverse, so it
  // serves for both reading and writing.
  const auto reversed = [](int32_t n) { return slowest_cursor_speed + 1 - n; };
  const Binding speed{[=] { return reversed(CursorSpeed); }, [=](int32_t n) { CursorSpeed = reversed(n); }};
  const Form row = table.Row();
  row.Label([] { return CursorSpeedLabel(); }).EnabledIf(on);
  row.Slider(speed, {1, slowest_cursor_speed, 1})
      .EnabledIf(on)
      .Tip("自動的に移動するときのマウスカーソルの速度を調整します。"_sjis);

  // The names keep the order of CursorTable because CursorImage is a position in that table.
  std::vector<std::string> names;
  for (const CursorSet& set : CursorTable) names.push_back(set.name);
  table.Row()
      .Combo("カーソルの種類"_sjis, Numbered(names), Bind(CursorImage))
      .Tip("マウスカーソルの見た目を変更します。"_sjis);
}

void AddDisguise(Form table) {
  const Choices kinds =
      Numbered({"偽装しない"_sjis, "全面真っ黒にする"_sjis, "メモ帳を装う"_sjis, "タスクトレイに格納"_sjis});
  table.Row()
      .Combo("ウィンドウ"_sjis, kinds, Bind(WindowDisguiseType))
      .Tip("ウィンドウモード時の偽装の種類です。\r\nゲーム中にF1を押すと偽装します。"_sjis);
  table.Row()
      .Combo("フルスクリーン"_sjis, kinds, Bind(FullScreenDisguiseType))
      .Tip("フルスクリーン時の偽装の種類です。\r\nゲーム中にF1を押すと偽装します。"_sjis);
}

void AddPause(Form place) {
  // In full screen the box appears ticked and disabled whatever PauseInactive holds. The setter is
  // the plain one of the option, so this display never alters the player's choice for windowed
  // play.
  place.Check("非アクティブ時に一時停止する"_sjis, {[] { return PauseInactive || !Windowed; }, Bind(PauseInactive).set})
      .EnabledIf([] { return Windowed; })
      .Tip(
          "デスクトップやほかのウィンドウをクリックするなどして\r\n"
          "ゲームを非アクティブにしたときに、ゲームの進行を一時停止します。"_sjis);
}

void AddScenario(Form group) {
  group.Check("エフェクトを有効にする"_sjis, Bind(AdvEffectEnable))
      .Tip("シナリオパートのエフェクトを有効にします。"_sjis);
  group.Check("立ち絵を再利用し高速化する"_sjis, Bind(AdvCacheStand))
      .Tip(
          "立ち絵を再利用し、高速に早送りできるようにします。\r\nメモリが少ない環境では効果が弱い場合があります。"_sjis);
}

// Saves without waiting for the page to close, then runs a frame so that the picture behind the
// dialog is drawn with the new filter.
void ApplyFilters() {
  SaveOptions({&TextureFilterMin, &TextureFilterMag});
  RunFrameNow(false);
}

void AddFilters(Form table) {
  // Building the page refreshes both globals from the registry before the combos are bound to
  // them.
  TextureFilterMin = ReadRegistryDword("TextureFilterMin", TextureFilterMin);
  TextureFilterMag = ReadRegistryDword("TextureFilterMag", TextureFilterMag);
  Choices filters =
      Numbered({"なし"_sjis, "線形"_sjis, "異方性(x2)"_sjis, "異方性(x4)"_sjis, "異方性(x8)"_sjis, "異方性(x16)"_sjis});
  // Drops the filters that ask for more anisotropy than the graphics device offers; with a limit
  // of 4, a setting that needs 8 goes. Each choice carries its own value, so removing some does
  // not renumber the others. The comparison goes by value even if the two sides differ in
  // signedness.
  std::erase_if(filters, [](const Choice& filter) {
    return std::cmp_greater(TextureFilterFromSetting(filter.value).max_anisotropy, D3DApp->caps.max_anisotropy);
  });
  const std::string& tip = "画像を表示するときの補間の種類を選びます。\r\n基本的に下のものほど滑らかになります。"_sjis;
  table.Row().Combo("縮小"_sjis, filters, Bind(TextureFilterMin, ApplyFilters)).Tip(tip);
  table.Row().Combo("拡大"_sjis, filters, Bind(TextureFilterMag, ApplyFilters)).Tip(tip);
}

void AddDifficulty(Form row) {
  Choices levels;
  for (const auto& [id, name] : velmo::list_difficulties()) levels.push_back({std::string(std::string_view(name)), id});
  // Makes the combo begin with the difficulty in force. With no difficulties listed the combo is
  // empty and the option is left as it is.
  if (!levels.empty()) BattleDifficulty = velmo::current_difficulty_info().id;
  // The difficulty cannot be changed during a battle, and ResetOthers keeps to the same rule.
  row.Combo("難易度"_sjis, levels, Bind(BattleDifficulty))
      .EnabledIf([] { return !DialogHooks.IsBattleRunning(); })
      .Tip("戦闘の難しさを指定します。"_sjis);
}

void AddBattle(Form group) {
  const Choices after_acting = Numbered({"何もしない"_sjis, "次のキャラを表示"_sjis, "次のキャラで開始"_sjis});
  const Choices grid_times =
      Numbered({"コマンド入力中"_sjis, "コマンド中(全域)"_sjis, "味方のターン"_sjis, "常に表示"_sjis});
  const Form table = group.Table(list_column);
  AddDifficulty(table.Row());
  table.Row()
      .Combo("キャラ行動後"_sjis, after_acting, Bind(BattleAutoNext))
      .Tip("キャラクターの行動後、どうするかを指定します。\r\n下のものほど自動で処理し、手間を省きます。"_sjis);
  table.Row()
      .Combo("グリッドライン"_sjis, grid_times, Bind(BattleGridLine3))
      .Tip("グリッドラインを自動で表示するタイミングです。\r\n下のものほど多くの局面で表示します。"_sjis);
  const Form camera = group.Row();
  camera.Check("左右逆回転"_sjis, Bind(BattleCameraHReverse))
      .Tip("視点をキーボードやゲームパッドで 左右回転させるときに、通常と逆方向へ回転します。"_sjis);
  camera.Check("上下逆回転"_sjis, Bind(BattleCameraVReverse))
      .Tip("視点をキーボードやゲームパッドで 上下回転させるときに、通常と逆方向へ回転します。"_sjis);
}

void ResetOthers() {
  // Kept because battle_options contains the difficulty, which the loop below would reset even in
  // the middle of a battle.
  const int32_t difficulty = BattleDifficulty;
  for (const OptionList* list : {&menu_and_disguise_options, &scenario_options, &battle_options}) ResetOptions(*list);
  ResetOptions({&PauseInactive});
  ForgetOptions(hidden_options);
  if (DialogHooks.IsBattleRunning()) BattleDifficulty = difficulty;
  // The default image may lie beyond the end of a short table, so it is held to the last entry:
  // with three cursor sets, 5 becomes 2. An empty table is passed over, since its size less one
  // would wrap around and give no usable position.
  if (!CursorTable.empty()) CursorImage = std::min<int32_t>(CursorImage, CursorTable.size() - 1);
  // The filters are in none of the lists, so they are set by hand, and ApplyFilters stores them at
  // once.
  TextureFilterMin = TextureFilterMag = 1;
  ApplyFilters();
}

void SaveOthers() {
  // Set before the loop so that 0 is the value that gets stored.
  LimitDifferenceCG = 0;
  for (const OptionList* list : {&menu_and_disguise_options, &scenario_options, &battle_options, &hidden_options})
    SaveOptions(*list);
  // In full screen the box cannot be used, so the stored choice is left alone.
  if (Windowed) SaveOptions({&PauseInactive});
  // With reuse switched off the cached image files are dropped, each time the page closes in that
  // state and not just when the option changes.
  if (!AdvCacheStand) ClearFileCache();
}

}  // namespace

// Building has effects of its own: AddFilters reloads the filter settings and AddDifficulty may
// overwrite BattleDifficulty. Balloons and cursor share one table so that their rows line up.
void BuildOtherPage(Form page) {
  const Form columns = page.Row();
  const Form left = columns.Column();
  const Form menus = left.Group("メニュー"_sjis).Table(list_column);
  AddBalloons(menus);
  AddCursor(menus);
  AddDisguise(left.Group("画面偽装"_sjis).Table(list_column));
  AddPause(left);
  left.Stretch();
  const Form right = columns.Column();
  AddScenario(right.Group("シナリオ"_sjis));
  AddFilters(right.Group("画像の補間"_sjis).Table(list_column));
  AddBattle(right.Group("戦闘"_sjis));
  page.ResetButton(ResetOthers);
  page.OnClose(SaveOthers);
}
