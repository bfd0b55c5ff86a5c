/*
 * Runs two dialogs for the story's text, one for its face and weight and one for its vertical
 * position, each with a drawn preview. Both work on local copies that their controls refer to, and
 * the registry is touched only after `RunDialog` returns true. `LoadMessageFont` then follows the
 * write, so that the font in use is made from the new values.
 */
#include "app/dialogs/settings/font_dialogs.h"

#include <algorithm>

#include "app/dialogs/form/form.h"
#include "base/screen/screen.h"
#include "base/settings/font_offset.h"
#include "base/settings/registry.h"
#include "device/font/rasteriser.h"
#include "platform/font/installed_faces.h"
#include "platform/image/argb.h"
#include "platform/math/convert.h"
#include "platform/text/sjis.h"
#include "scenario/message/message_font.h"

using platform::CoverageMap;
using platform::FaceFamily;
using platform::Image;
using platform::LogFont;

namespace {

constexpr int chooser_font_height = 22;
constexpr int32_t position_limit = 99;
constexpr float percent = 100;

// Offsets are kept as fractions of the font's height and edited as whole percents: 0.05 becomes 5.
// With `as_adjusted` false this is the face's standard position, without the player's change.
int32_t PositionOf(std::string_view face, bool as_adjusted) {
  return math::round_to_even(GetFontVerticalOffset(face, as_adjusted) * percent);
}

/// `top_centre` is that of the line's box.
void DrawSample(CoverageMap& ink, const LogFont& description, math::Point top_centre) {
  const auto font = GDIPLUS::GetFont(description);
  // A font that cannot be made leaves the picture without its sample.
  if (!font) return;
  constexpr std::u32string_view sample = U"Aaあぁアァ亜宇＿";
  // The measured box has padding on both sides, which must not add to the distance between
  // characters.
  const auto advance = [&](char32_t character) { return font->measure_box(character).width - 2 * font->padding(); };
  int width = 0;
  for (const char32_t character : sample) width += advance(character);
  // Half of the text goes to the left of the centre. The padding is taken off as well, so that the
  // first character itself, and not its padding, starts there.
  math::Point pen{top_centre.x - width / 2 - font->padding(), top_centre.y + D3DFont::GetBaselineOffset(description)};
  for (const char32_t character : sample) {
    font->draw(character, ink, pen);
    pen.x += advance(character);
  }
}

// Turns coverage into black on white: none gives white, full gives black, and the alpha is opaque
// throughout.
Image OnPaper(const CoverageMap& ink) {
  Image paper(ink.size());
  for (int y = 0; y < paper.height(); ++y) {
    std::ranges::transform(ink.row(y), paper.row(y).begin(), [](uint8_t coverage) {
      const uint8_t grey = CoverageMap::full - coverage;
      return argb::pack(CoverageMap::full, grey, grey, grey);
    });
  }
  return paper;
}

/// The story's font on the left and the default on the right, between two red lines.
Image DrawPositionPreview(int32_t position) {
  constexpr int unscaled_width = 427;
  constexpr double enlargement = 1.1;
  constexpr uint32_t red = 0xFFFF0000;
  const double exact_height = enlargement * MessageFontHeight;
  const int height = math::truncate(exact_height);
  // Four lines high, with the marked line in the middle. For a height of 26 that is 104, with the
  // red lines at 39 and 65, which leaves room for a shift of nearly a whole line up or down.
  CoverageMap ink({math::truncate(unscaled_width * std::max(ScreenScale, 1.0)), 4 * height});
  const int width = ink.size().width, bottom = ink.size().height / 2 + height / 2, top = bottom - height;

  LogFont font = MessageFont().log_font;
  font.height = height;
  font.quality = platform::FontQuality::Antialiased;
  // A positive position moves the text down. With an exact height of 26.4, position 10 gives 2.64,
  // cut to 2 pixels. The default font beside it is drawn unshifted, as something to compare with.
  DrawSample(ink, font, {width / 4, top + math::truncate(exact_height * position / percent)});
  DrawSample(ink, DefaultMessageFont(height).log_font, {width * 3 / 4, top});
  Image preview = OnPaper(ink);
  for (const int y : {top, bottom}) preview.fill(math::Rect::at({0, y}, {width, 1}), red);
  return preview;
}

Image DrawFacePreview(const LogFont& font) {
  constexpr math::Size size{340, 3 * chooser_font_height};
  CoverageMap ink(size);
  DrawSample(ink, font, {size.width / 2, chooser_font_height});
  return OnPaper(ink);
}

void AddOkAndCancel(Form dialog) {
  const Form row = dialog.Row();
  row.Stretch();
  row.Button("OK", [dialog] { dialog.EndDialog(true); }).Default();
  row.Button("キャンセル"_sjis, [dialog] { dialog.EndDialog(false); });
}

/// What the font dialog works on. A face that is no longer installed stays until another is chosen.
class FontChoice {
 public:
  // Takes over only the face and the weight; the height stays that of the chooser, for which the
  // preview is sized.
  FontChoice() {
    font.set_face(MessageFont().log_font.face());
    font.weight = MessageFont().log_font.weight;
  }

  Choices Faces() const {
    std::vector<std::string> names;
    for (const FaceFamily& family : families_) names.push_back(family.name);
    return Numbered(names);
  }

  // Gives the number of families when the face is not installed, a value that no entry of `Faces`
  // has and that `Weights` tests for before it indexes.
  int32_t Face() const {
    return static_cast<int32_t>(std::ranges::find(families_, font.face(), &FaceFamily::name) - families_.begin());
  }

  /// Keeps the weight as nearly as the face allows.
  void SetFace(int32_t index) {
    // The face must be set first, because `Weights` looks up the styles of the face that `font`
    // now has. A weight of 600 on a face with 400 and 700 becomes 700; of two equally near, the
    // one listed first wins.
    font.set_face(families_[index].name);
    font.weight =
        std::ranges::min(Weights(), {}, [&](const Choice& c) { return std::abs(c.value - font.weight); }).value;
  }

  Choices Weights() const {
    Choices weights;
    if (Face() == std::ssize(families_)) return weights;
    for (const platform::FaceStyle& style : families_[Face()].styles) {
      if (!style.italic) weights.push_back({style.name, style.weight});
    }
    return weights;
  }

  LogFont font = DefaultMessageFont(chooser_font_height).log_font;

 private:
  std::vector<FaceFamily> families_ = platform::list_japanese_faces();
};

void BuildFontDialog(Form dialog, FontChoice& choice) {
  const Form table = dialog.Table(1);
  table.Row().Combo("フォント名(&F)"_sjis, choice.Faces(),
                    {[&] { return choice.Face(); }, [&](int32_t index) { choice.SetFace(index); }});
  // The weights are passed as a function, since they change with the face, while the list of faces
  // is fixed for the whole dialog.
  table.Row().Combo(
      "スタイル(&Y)"_sjis, [&] { return choice.Weights(); }, Bind(choice.font.weight));
  dialog.Picture([&] { return DrawFacePreview(choice.font); });
  AddOkAndCancel(dialog);
}

void BuildPositionDialog(Form dialog, const std::string& face, int32_t& position) {
  const Form names = dialog.Row();
  names.Field(face);
  names.Field(std::string(DefaultMessageFont().log_font.face()));
  dialog.Picture([&] { return DrawPositionPreview(position); });
  const Form row = dialog.Row();
  const Control edit = row.Offset(Bind(position), position_limit).Focus();
  edit.Tip("メッセージウィンドウに表示する文字の縦方向の位置を調整します。\r\n次のメッセージから有効になります。"_sjis);
  // Changes only the local position, so Cancel still undoes it. The focus returns to the edit
  // field even when the player declines.
  const auto restore = [&face, &position, edit] {
    if (Confirm("標準設定に戻しますか？"_sjis)) position = PositionOf(face, false);
    edit.Focus();
  };
  row.Button("標準に戻す"_sjis, restore)
      .Tip("メッセージウィンドウに表示する文字の縦方向の位置を標準設定に戻します。"_sjis);
  AddOkAndCancel(row);
}

}  // namespace

void ChooseMessageFont() {
  FontChoice choice;
  if (RunDialog("フォント"_sjis, [&](Form dialog) { BuildFontDialog(dialog, choice); })) StoreMessageFont(choice.font);
}

// Only face and weight decide whether this is the default; the height, which the chooser sets for
// itself, is left out. The default is kept as the absence of a value.
void StoreMessageFont(const LogFont& font) {
  constexpr std::string_view name = "MessageFont";
  const LogFont usual = DefaultMessageFont().log_font;
  if (font.face() == usual.face() && font.weight == usual.weight) {
    DeleteRegistryValue(RegistryHive::Product, main_section, name);
  } else {
    WriteRegistryValue(RegistryHive::Product, main_section, name,
                       platform::Setting::binary(platform::object_bytes(font)));
  }
  LoadMessageFont();
}

void AdjustFontPosition() {
  const std::string face(MessageFont().log_font.face());
  // A stored offset may lie beyond what the edit field accepts, so it is brought within 99 percent
  // either way.
  int32_t position = std::clamp(MessageFontPosition(), -position_limit, position_limit);
  const auto build = [&](Form dialog) { BuildPositionDialog(dialog, face, position); };
  if (!RunDialog("メッセージ文字の縦方向の位置の調整"_sjis, build)) return;
  // The standard position is kept by removing the face's entry. Anything else is stored as a
  // fraction again: 5 becomes 0.05.
  position == PositionOf(face, false) ? DeleteFontVerticalOffset(face)
                                      : SetFontVerticalOffset(face, position / percent);
  LoadMessageFont();
}

int32_t MessageFontPosition() { return PositionOf(MessageFont().log_font.face(), true); }
