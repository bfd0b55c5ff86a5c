// What a page says, and how it looks.

#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "base/files/resource_path.h"
#include "base/settings/font_offset.h"
#include "bindings/families.h"
#include "menu/frame/window_frames.h"
#include "scenario/choice/replay_state.h"
#include "scenario/message/choice_look.h"
#include "scenario/message/frame.h"
#include "scenario/message/message_box.h"
#include "scenario/message/message_window.h"
#include "scenario/message/metrics.h"
#include "scenario/message/slot.h"
#include "scenario/message/text/line_breaking.h"
#include "scenario/message/text/plain_text.h"
#include "scenario/message/text/reveal.h"
#include "scenario/message/text/text_planes.h"
#include "scenario/picture/face.h"
#include "scenario/skip/indicator.h"

namespace bindings {
namespace {

/// A coordinate below this stands for the window's own.
constexpr int32_t lowest_text_coordinate = -10000;

// The text is only queued on the current slot; StartPage flushes the queue when the script closes
// the page.
bool AddText(std::string text) {
  CurrentSlot().pending_texts.push_back(std::move(text));
  return true;
}

// "*" gives no name, "#12" gives global word 12, and other names are used as they stand. A "#"
// without a number after it gives word 0, because from_chars leaves `word` untouched when it
// fails.
std::string SpeakerNamed(std::string_view name) {
  if (name == "*") return {};
  if (!name.starts_with('#')) return std::string(name);
  int32_t word = 0;
  std::from_chars(name.data() + 1, name.data() + name.size(), word);
  return GetGlobalWord(word);
}

// Begins a new page in the current slot: the line counter goes back to no_page, and the old face
// and drawn text are dropped. It has to run before _page, because StartPage clears the pending
// name once the texts are flushed.
void SetSpeaker(std::string_view name) {
  WindowSlot& slot = CurrentSlot();
  slot.pending_name = SpeakerNamed(name);
  slot.line_counter = WindowSlot::no_page;
  slot.face = nullptr;
  ClearTextPlanes();
}

// Starts from a complete font and overrides parts of it. An empty `face` builds on the message
// font and a named one on the default message font; a negative `weight` keeps the weight of
// whichever was chosen.
void SetFont(float scale, int32_t weight, bool italic, bool underline, bool strike_out, std::string_view face,
             int32_t red, int32_t green, int32_t blue) {
  platform::LogFont font = (face.empty() ? MessageFont() : DefaultMessageFont()).log_font;
  if (!face.empty()) font.set_face(face);
  if (weight >= 0) font.weight = weight;
  // The size is relative to the line height and cut to a whole number: a scale of 1.5 on a line
  // height of 25 gives 37, not 38.
  font.height = math::truncate(MessageLineHeight() * scale);
  font.italic = italic;
  font.underline = underline;
  font.strike_out = strike_out;

  WindowSlot& slot = CurrentSlot();
  // The offset and the mode depend on the final face and weight, so they are worked out after all
  // the overrides.
  slot.font = {font, GetFontVerticalOffset(font.face(), true), FontModeForWeight(font.weight)};
  slot.default_font = face.empty();
  // The colour is packed with an alpha of 0, and argb::black fills in the opaque alpha.
  slot.text_colour = argb::black | argb::pack(0, red, green, blue);
}

// Naming the same frame and back again does nothing, which spares releasing the frames on each
// call. `force` releases them even when both names are unchanged.
void SetFrame(std::string_view frame, std::string_view back, bool force) {
  WindowSlot& slot = CurrentSlot();
  if (!force && frame == slot.frame_name && back == slot.back_name) return;
  slot.frame_name = frame;
  slot.back_name = back;
  ReleaseMessageFrames();
}

// Falls back to the line height while the slot's font has no positive height, so callers don't
// have to deal with 0 or a negative LOGFONT height.
int TextFontSize() {
  const int height = CurrentSlot().font.log_font.height;
  return height > 0 ? height : MessageLineHeight();
}

// Each coordinate is judged by itself: -10001 and 40 leave x to the window and fix y at 40. The
// limit itself, -10000, still counts as a given coordinate.
void SetTextDrawPoint(int32_t x, int32_t y) {
  const auto given = [](int32_t value) { return value < lowest_text_coordinate ? std::nullopt : std::optional(value); };
  TextSettings.x = given(x);
  TextSettings.y = given(y);
}

// `y` is a fraction of the visible height: 0.25 of a height of 600 puts the box 150 below the top
// of VirtualScreenRect. In a replay no box appears, so a modal one can't hold the replay up.
void ShowNotice(std::string_view text, bool modal, float y) {
  if (Replay.running) return;
  const int top = VirtualScreenRect.top + math::saturate<int16_t>(VirtualScreenRect.height() * y);
  ShowMessageBox(top, ExpandGlobalWords(text), modal);
}

void RecordLog(std::string_view text, std::string_view name, std::string_view voice, std::string_view face) {
  GetMessageWindow().SetMessage(text, name, voice, face);
}

void BindTextMetrics(Module& module) {
  module.Function("_GetTextFontSizeBase", MessageLineHeight);
  module.Function("_GetTextHeightBase", MessageLinePitch);
  module.Function("_GetTextFontSize", TextFontSize);
  // Adds the normal gap between lines to the current font size. A pitch of 30 and a line height of
  // 24 leave a gap of 6, so a font of 36 gives 42. The sum is made in 64 bits so that it can't
  // overflow an int.
  module.Function("_GetTextHeight", [] { return int64_t{TextFontSize()} + MessageLinePitch() - MessageLineHeight(); });
  module.Function("_SetTextDrawTime", [](double seconds) { TextSettings.seconds_per_character = seconds; });
  module.Function("_SetTextDrawPoint", SetTextDrawPoint);
  // A count below 1 restores the default number of columns.
  module.Function("_SetTextColumn", [](int32_t n) { TextSettings.columns = n < 1 ? default_text_columns : n; });
  module.Function("_GetTextColumn", TextColumns);
  // Measures the text that PlainMessageText returns, not the text as the script wrote it.
  module.Function("_GetMsgLength", [](std::string_view text) { return PlainMessageText(text).size(); });
}

void BindMenuLook(Module& module) {
  module.Function("_SetMenuPos", [](float x, float y) { ChoiceLook.position = {x, y}; });
  module.Function("_SetMenuColor", [](uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
    ChoiceLook.frame_colour = argb::pack(alpha, red, green, blue);
  });
  module.Function("_SetMenuDefaultFrame",
                  [](std::string_view image) { LoadMenuWindowFrames(GetResourcePath(ResourceKey::Picture, image)); });
}

}  // namespace

void BindMessageText(Module& module) {
  module.Function("_text", AddText);
  module.Function("_name", SetSpeaker);
  module.Function("_face", ShowFace);
  module.Function("_font", SetFont);
  module.Function("_frame", SetFrame);
  module.Function("_Message", ShowNotice);
  module.Function("_RecordLog", RecordLog);
  module.Function("_SetEnterCursor", [](bool shown, bool follows, bool glyph) {
    EnterCursor = {shown, follows, glyph};
  });
  BindTextMetrics(module);
  BindMenuLook(module);
}

}  // namespace bindings
