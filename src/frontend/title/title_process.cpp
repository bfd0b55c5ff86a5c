/*
 * Runs the title screen as a process on the stack. An update counts down the input delay, then
 * either hands a finished menu choice to the script or reads pointer, keys and pad, and after that
 * updates the process beneath. Picks leave through the script variable "Result", while cursor,
 * hover and delay live in the shared `TitleScreen`, which may be null. The balloon, the extras
 * menu and the process pointer exist once for the whole program, so a new one replaces the old.
 * The extras menu answers only through `pending_choice` and `cancelled`.
 */
#include "frontend/title/title_process.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/files/resource_path.h"
#include "base/process/process_stack.h"
#include "base/screen/screen.h"
#include "device/cursor/cursor.h"
#include "device/graphics/application.h"
#include "device/input/input.h"
#include "device/sound/system_sounds.h"
#include "frontend/overlay/overlay_stack.h"
#include "frontend/title/extras_flags.h"
#include "frontend/title/title_items.h"
#include "frontend/title/title_tables.h"
#include "menu/menu2/font.h"
#include "menu/window/menu_window.h"
#include "menu/window/window_list.h"
#include "platform/host/host.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"
#include "script/stack/scripts.h"
#include "script/variables/variables.h"

namespace {

constexpr int32_t label_height = 26;
constexpr int32_t balloon_offset = 180;  ///< From the right of an item to the tip of its balloon's tail.
constexpr uint32_t unavailable_colour = 0xFF808080;
constexpr uint32_t label_shadow = 0xC0000000;
constexpr uint32_t hover_tint = 0xFFFFE8A0;
constexpr uint32_t extras_grey = 0xFF808080;
constexpr size_t max_extras_entries = 8;
constexpr std::string_view extras_frame = "frame.png";
constexpr double row_spacing = 1.2;  ///< Rows of the extras menu, in heights of the message font.

const std::string& cursor_mark = "◆"_sjis;

CTitleProcess* TheTitleProcess = nullptr;
std::unique_ptr<CBalloon> TitleBalloon;
Ref<CMenuWindow> ExtrasMenu;

// Null for an index off the list, so the -1 that `CursorItem` gives for no item can be passed
// straight on.
const TitleItem* ItemAt(int32_t index) {
  if (!TitleScreen || index < 0 || static_cast<size_t>(index) >= TitleScreen->items.size()) return nullptr;
  return &TitleScreen->items[static_cast<size_t>(index)];
}

// `cursor` counts within `places`, not within `items`: with places {0, 2, 5} and a cursor of 1,
// the item is 2. The caller must have tested `TitleScreen`.
int32_t CursorItem() {
  const TitleData& title = *TitleScreen;
  if (title.places.empty()) return -1;
  return static_cast<int32_t>(title.places[static_cast<size_t>(title.cursor) % title.places.size()]);
}

// Scales the size itself, not the right and bottom edges, so items of equal size stay equal
// wherever they lie. At a scale of 1.5 a left of 5 and a width of 5 both become 7, which puts the
// right edge at 14, not 15.
math::Rect ToScreen(const math::Rect& rect) {
  const auto scaled = [](int32_t length) { return math::truncate(length * ScreenScale); };
  return math::Rect::at({VirtualScreenRect.left + scaled(rect.left), VirtualScreenRect.top + scaled(rect.top)},
                        {scaled(rect.width()), scaled(rect.height())});
}

bool Confirms(const DIApplication& input) {
  return input.keys.Pressed(scan_code::enter) || input.keys.Pressed(scan_code::numpad_enter) ||
         input.keys.Pressed(scan_code::space) || input.pad_buttons.Pressed(pad_button::a);
}

int32_t CursorStep(const DIApplication& input) {
  using enum PadDirection;
  if (input.keys.Fires(scan_code::up) || input.keys.Fires(scan_code::left) || input.Fires(Up) || input.Fires(Left))
    return -1;
  if (input.keys.Fires(scan_code::down) || input.keys.Fires(scan_code::right) || input.Fires(Down) ||
      input.Fires(Right))
    return 1;
  return 0;
}

bool OnExtrasMenuEvent(CMenuWindow& window, const MenuEvent& event) {
  switch (event.code) {
    case MenuCode::Confirm: {
      if (event.value < 0 || event.value >= window.ItemCount()) return false;
      // A greyed entry is refused, and the menu stays open for another choice.
      if (!window.GetItem(event.value).IsConfirmable()) {
        PlaySystemSound(SystemSound::Refuse);
        return true;
      }
      // The callback only notes the choice. A later `Update` calls the script for it, so no script
      // starts from inside the window's own event.
      if (TitleScreen) TitleScreen->pending_choice = event.value;
      PlaySystemSound(SystemSound::Confirm);
      window.Destroy();
      return true;
    }
    case MenuCode::Cancel:
      if (TitleScreen) TitleScreen->cancelled = true;
      PlaySystemSound(SystemSound::Cancel);
      window.Destroy();
      return true;
    case MenuCode::Destroy: PollInputAsync(); return false;
    default: return false;
  }
}

void CloseExtrasMenu() {
  // The global is emptied first, so code reached through `Destroy` already finds no menu, while
  // the local reference holds the window until the call is over.
  if (Ref<CMenuWindow> menu = std::exchange(ExtrasMenu, nullptr); menu && menu->IsOpen()) menu->Destroy();
}

}  // namespace

CTitleProcess::CTitleProcess() : CProcess(std::string(title_process_name)) { TheTitleProcess = this; }

CTitleProcess::~CTitleProcess() {
  // A newer title may have taken the pointer over, and the comparison keeps the older one from
  // clearing it.
  if (TheTitleProcess == this) TheTitleProcess = nullptr;
  CloseTitleBalloon();
  CloseExtrasMenu();
}

void CTitleProcess::End() {
  if (TheTitleProcess == this) TheTitleProcess = nullptr;
}

int CTitleProcess::Update(double step) {
  if (!TitleScreen) return 1;
  if (TitleScreen->exit_requested) {
    Release();
    return 1;
  }
  TitleScreen->input_delay = std::max(0.0, TitleScreen->input_delay - step);
  // A menu choice takes up the whole update: neither input nor the process beneath gets a turn in
  // it.
  if (TitleScreen->pending_choice) return TakePendingChoice(), 1;
  const bool covered = !IsTopProcess(title_process_name) || IsOverlayMenuOpen() || IsExtrasMenuOpen();
  if (!covered) TakeInput();
  // Comes after the input, so a "Result" set by `Pick` is there for the script beneath in the same
  // update.
  RunBelow(step);
  return 1;
}

/// The title script runs beneath the title, waiting for "Result". It must not take the title for a scene below it.
void CTitleProcess::RunBelow(double step) {
  CProcess* below = GetProcessFromTop(1);
  // Position 1 from the top is the process directly beneath only while this one is itself the top.
  if (GetTopProcess() != this || !below || below->IsBusy() || !below->updates) return;
  const CProcess::CallScope scope(*below);
  const bool updating = std::exchange(updates, false);
  below->Update(step);
  updates = updating;
}

void CTitleProcess::TakePendingChoice() {
  // Needs a choice to be present. It is emptied before the script is called, so one choice is
  // answered once, and "Result" is set first so that `_mecall` can read it.
  const int32_t choice = *std::exchange(TitleScreen->pending_choice, std::nullopt);
  SetVar("Result", choice);
  CloseTitleBalloon();
  CloseExtrasMenu();
  CallScript(ScriptPath("title"), "_mecall");
}

void CTitleProcess::TakeInput() {
  const DIApplication* input = DIApplication::Instance();
  if (!input || !TitleScreen) return;
  // The pointer is followed during the delay too; only steps and picks wait for it to run out.
  FollowPointer();
  if (TitleScreen->input_delay > 0) return;
  if (const int32_t step = CursorStep(*input)) MoveCursor(step);
  // Follows the step, so a confirmation in the same update picks the item just reached. Returning
  // here keeps a simultaneous click from picking a second one.
  if (Confirms(*input)) return Pick(CursorItem());
  if (input->mouse_buttons.Pressed(mouse_button::left)) {
    const int32_t item = TitleItemAt(platform::host().input().pointer());
    TitleScreen->mouse[title_mouse_pressed] = item;
    if (item >= 0) Pick(item);
  }
}

void CTitleProcess::FollowPointer() {
  TitleData& title = *TitleScreen;
  const int32_t item = TitleItemAt(platform::host().input().pointer());
  title.mouse[title_mouse_previous_hover] = std::exchange(title.mouse[title_mouse_hover], item);
  // A resting pointer changes nothing, which leaves the keys free to move the cursor away from the
  // item under it.
  if (item == title.mouse[title_mouse_previous_hover]) return;
  SetCursorState(item >= 0 ? cursor_state::over_target : cursor_state::normal);
  if (item < 0) return CloseTitleBalloon();
  const auto place = std::ranges::find(title.places, static_cast<size_t>(item));
  // Hovering an item outside `places` still sounds and shows its balloon, but the cursor stays
  // where it was.
  if (place != title.places.end()) title.cursor = static_cast<int32_t>(place - title.places.begin());
  PlaySystemSound(SystemSound::Move);
  ShowBalloon(item);
}

void CTitleProcess::MoveCursor(int32_t step) {
  TitleData& title = *TitleScreen;
  if (title.places.empty()) return;
  const auto count = static_cast<int32_t>(title.places.size());
  // Adding the count lifts a negative remainder: with 5 places, a step of -1 from 0 gives -1 and
  // then 4.
  title.cursor = ((title.cursor + step) % count + count) % count;
  PlaySystemSound(SystemSound::Move);
  ShowBalloon(CursorItem());
}

void CTitleProcess::Pick(int32_t index) {
  const TitleItem* item = ItemAt(index);
  // An item of value 0 cannot be picked and is passed over silently, whereas an unavailable one is
  // recorded as clicked and sounds the refusal.
  if (!item || item->value == 0) return;
  TitleScreen->mouse[title_mouse_clicked] = index;
  if (!item->IsAvailable()) return PlaySystemSound(SystemSound::Refuse);
  PlaySystemSound(SystemSound::Confirm);
  CloseTitleBalloon();
  SetVar("Result", item->value);
  PollInputAsync();
}

void CTitleProcess::ShowBalloon(int32_t index) {
  // Closed first, so moving to an item without a balloon leaves none on the screen.
  CloseTitleBalloon();
  const TitleItem* item = ItemAt(index);
  if (!item || item->balloon < 0 || static_cast<size_t>(item->balloon) >= Titles.balloons.size()) return;
  const math::Rect area = ToScreen(item->rect);
  // Beside the item, so that it hides neither it nor its neighbours.
  const math::Point anchor{area.right + math::truncate(balloon_offset * ScreenScale), area.top};
  TitleBalloon = CBalloon::Create(anchor, Titles.balloons[static_cast<size_t>(item->balloon)]);
  TitleScreen->mouse[title_mouse_balloon] = index;
}

D3DFont* CTitleProcess::Font() {
  const int32_t height = math::truncate(label_height * ScreenScale);
  // The font is kept between frames and made anew only when the scale changes its height, as from
  // 26 at 1.0 to 39 at 1.5.
  if (!font_ || font_->GetHeight() != height)
    font_ = menu2::MakeFont(height, FontFamily::ProportionalMincho, 0, font_flag::proportional);
  return font_.get();
}

/// The scene beneath gave its pictures up when the title came on top: the title's own items draw all of it.
int CTitleProcess::Draw() {
  if (gfx::Device* device = D3D_Device()) device->clear({.color = argb::black});
  DrawItems();
  return 1;
}

void CTitleProcess::DrawItems() {
  if (!TitleScreen) return;
  const int32_t cursor_item = CursorItem();
  for (size_t index = 0; index < TitleScreen->items.size(); ++index) {
    TitleItem& item = TitleScreen->items[index];
    const bool current = static_cast<int32_t>(index) == cursor_item;
    const uint32_t tint = !item.IsAvailable() ? unavailable_colour : current ? hover_tint : argb::white;
    if (item.image) {
      const Ref<D3DTexture>& picture = current && item.hover_image ? item.hover_image : item.image;
      picture->Draw(ToScreen(item.rect), std::nullopt, current && item.hover_image ? argb::white : tint);
      continue;
    }
    D3DFont* font = Font();
    if (!font || item.label.empty()) continue;
    // A width of 0 means not yet measured. The font measures in screen pixels while the rectangle
    // is kept unscaled, hence the division: 150 pixels at a scale of 1.5 are stored as 100. Later
    // frames then skip this step.
    if (item.rect.width() == 0) {
      const math::Size size = font->MeasureText(item.label);
      item.rect = math::Rect::at({item.rect.left, item.rect.top},
                                 {math::truncate(size.width / ScreenScale), math::truncate(size.height / ScreenScale)});
    }
    const math::Rect area = ToScreen(item.rect);
    const uint32_t colour = !item.IsAvailable() ? unavailable_colour : current ? hover_tint : item.colour;
    const math::Vector2 shadow[] = {{2, 2}};
    font->colour = label_shadow;
    font->Draw(area.left, area.top, shadow, item.label);
    if (current && item.IsAvailable()) {
      font->colour = hover_tint;
      // Starting one and a half mark widths to the left leaves half a width free: a mark 26 wide
      // starts 39 back and ends 13 before the label.
      font->DrawText(area.left - font->MeasureText(cursor_mark).width * 3 / 2, area.top, cursor_mark);
    }
    font->colour = colour ? colour : argb::white;
    font->DrawText(area.left, area.top, item.label);
  }
}

CTitleProcess* TitleProcess() { return TheTitleProcess; }

void ReleaseTitleProcess() {
  if (CTitleProcess* process = std::exchange(TheTitleProcess, nullptr)) process->Release();
}

void CloseTitleBalloon() {
  TitleBalloon.reset();
  if (TitleScreen) TitleScreen->mouse[title_mouse_balloon] = -1;
}

bool IsExtrasMenuOpen() { return ExtrasMenu && ExtrasMenu->IsOpen(); }

void OpenExtrasMenu(int32_t item, const std::array<std::optional<std::string>, 8>& texts) {
  // Remembered even when no menu opens, since `CallExtras` finds its script through this item.
  Titles.remembered_item = item;
  if (!IsTitleItemName(item) || !TitleScreen) return;
  const auto names = TitleItemNames(item);
  if (names.size() < 2) {
    // With fewer than two names there is nothing to choose, so entry 0 is taken as if it had been
    // confirmed.
    TitleScreen->pending_choice = 0;
    return;
  }
  // Eight is also the number of texts and of bits in the flag byte, both of which are indexed by
  // entry below.
  if (names.size() > max_extras_entries || static_cast<size_t>(item) >= extras_flag_count) return;
  const uint8_t flags = GetExtrasFlag(item);
  CloseTitleBalloon();
  CloseExtrasMenu();
  CMenuWindow* menu = CreateMenuWindow({.row_height = math::truncate(row_spacing * MessageFontHeight),
                                        .flags = menu_flag::modal,
                                        .callback = OnExtrasMenuEvent});
  if (!menu) return;
  menu->SetFrames(GetResourcePath(ResourceKey::Picture, extras_frame));
  for (size_t k = 0; k < names.size(); ++k) {
    CMenuWindowItem entry{.text = std::string(" ") + texts[k].value_or("") + " "};
    // Bit k belongs to entry k: flags of 5 leave entries 0 and 2 open and grey out entry 1.
    if (!(flags & (1u << k))) {
      entry.flags |= item_flag::not_confirmable;
      entry.color = extras_grey;
    }
    menu->AddItem(std::move(entry));
  }
  menu->Layout();
  menu->Activate();
  ExtrasMenu = Ref(menu);
}

bool CallTitleVisual(int32_t item) {
  const std::string script = ScriptPath("title_cg");
  // "normal" must exist even if the item has a label of its own, as it is the fallback below.
  if (!IsTitleItemName(item) || !HasScriptLabel(script, "normal")) return false;
  CloseTitleBalloon();
  const auto names = TitleItemNames(item);
  const std::string first(names.empty() ? "" : names.front());
  return CallScript(script, !first.empty() && HasScriptLabel(script, first) ? first : "normal");
}

bool CallExtras(int32_t k, const std::string& label) {
  const auto names = TitleItemNames(Titles.remembered_item);
  // Until an extras menu has been asked for, the remembered item is -1 and has no names, so every
  // k is turned down.
  if (k < 0 || static_cast<size_t>(k) >= names.size()) return false;
  CloseTitleBalloon();
  return CallScript(ScriptPath(names[static_cast<size_t>(k)]), label);
}
