/*
 * Plays a rolling list of names, headings and pictures over a plain black or white screen.
 * BeginStaffRoll reads the whole data file into StaffLine records and hands them to a
 * CStaffProcess. Update then moves either time_, through Advance, or the closing fade, while Draw
 * works out each position afresh from time_, so no line stores where it is. Once fade_out_ is no
 * longer negative, time_ stands still and the roll can only fade and release itself.
 */
#include "frontend/staff/staff_roll.h"

#include <algorithm>

#include "base/files/file_access.h"
#include "base/files/resource_path.h"
#include "base/log/log.h"
#include "base/screen/screen.h"
#include "base/settings/registry.h"
#include "device/graphics/application.h"
#include "device/graphics/drawing.h"
#include "device/graphics/state/drawing_states.h"
#include "device/input/input.h"
#include "device/input/triggers.h"
#include "device/sound/music/music.h"
#include "menu/menu2/font.h"
#include "platform/data/byte_reader.h"
#include "platform/gfx/scoped.h"
#include "platform/math/convert.h"
#include "scenario/process/reader_controls.h"

namespace {

constexpr std::string_view skip_setting = "StaffSkip";
constexpr double rise_speed = 48;  ///< Virtual pixels a second.
constexpr double speed_up = 4;
constexpr double fade_time = 1;
constexpr double milliseconds = 1000;
constexpr int32_t text_height = 22;
constexpr int32_t heading_height = 28;
constexpr uint32_t light_text = 0xFFF0F0F0, dark_text = 0xFF202028;
constexpr uint32_t light_heading = 0xFFFFD070, dark_heading = 0xFF805010;

// The reads follow the stored order and must add up to StaffLine::stored_size: 4 + 1 + 4 + 4 + 4 +
// 160 + 88 = 265 bytes. A field added here needs that constant changed with it.
StaffLine ReadStaffLine(platform::ByteReader& reader) {
  StaffLine line;
  line.time = reader.read<uint32_t>();
  line.kind = static_cast<StaffLine::Kind>(reader.read<uint8_t>());
  line.colour = reader.read<uint32_t>();
  line.x = reader.read<int32_t>();
  line.size = reader.read<int32_t>();
  line.text = reader.read_text_field(160);
  line.picture = reader.read_text_field(88);
  return line;
}

// Turns a length on the virtual screen into back buffer pixels.
int32_t Scaled(double length) { return math::truncate(length * ScreenScale); }

}  // namespace

std::optional<std::vector<StaffLine>> LoadStaffLines(std::string_view data_name) {
  const std::string path = GetResourcePath(ResourceKey::Data, data_name);
  const auto bytes = path.empty() || !FindFile(path) ? std::nullopt : LoadFile(path);
  const size_t size = bytes ? bytes->size() : 0;
  // Whole records only, so the loop below ends exactly on a record's edge: 530 bytes give two
  // lines, 531 are refused. A missing or unreadable file counts as size 0 and takes the same way
  // out.
  if (size == 0 || size % StaffLine::stored_size != 0) {
    LogPrintf("SSRData load error(size:%lu %lu)", static_cast<unsigned long>(size),
              static_cast<unsigned long>(StaffLine::stored_size));
    return std::nullopt;
  }
  std::vector<StaffLine> lines;
  platform::ByteReader reader(*bytes);
  while (!reader.at_end()) lines.push_back(ReadStaffLine(reader));
  return lines;
}

CStaffProcess::CStaffProcess(bool dark, bool skippable, std::vector<StaffLine> lines)
    : CProcess(std::string(staff_roll_process_name)), dark_(dark), skippable_(skippable), lines_(std::move(lines)) {}

int CStaffProcess::Update(double step) {
  const DIApplication* input = DIApplication::Instance();
  const bool skip = skippable_ && input &&
                    (input->keys.Pressed(scan_code::escape) || input->mouse_buttons.Pressed(mouse_button::right) ||
                     button_triggered(story_button::cancel));
  // The test for a negative value keeps a second press from starting the fade over.
  if (skip && fade_out_ < 0) fade_out_ = 0;
  if (fade_out_ >= 0) {
    fade_out_ += step;
    // A white roll has no fade, so its limit is 0 and it is released in the same update as the
    // skip. A black one stays for fade_time.
    if (fade_out_ >= (dark_ ? fade_time : 0)) Release();
    return 1;
  }
  Advance(step);
  // This only begins the fade; the next update is the first to count it.
  if (time_ >= EndTime()) fade_out_ = 0;
  return 1;
}

/// Follows the music while it plays, and its own clock once it has been hurried or the music is silent.
void CStaffProcess::Advance(double step) {
  const DIApplication* input = DIApplication::Instance();
  const bool hurried = skippable_ && input &&
                       (input->keys.Down(scan_code::left_control) || input->keys.Down(scan_code::right_control) ||
                        button_held(story_button::hold_to_skip));
  // Stays set for the rest of the roll. Hurrying puts time_ ahead of the music, and going back to
  // the music's clock would hold the lines still until it had caught up.
  if (hurried) own_clock_ = true;
  const uint32_t music = MusicElapsed();
  if (!own_clock_ && music > 0) {
    // The larger value wins, so the lines never move back down if the music reports an earlier
    // position than before. The divisor is a double, so 2500 gives 2.5 seconds.
    time_ = std::max(time_, music / milliseconds);
  } else {
    time_ += step * (hurried ? speed_up : 1);
  }
}

// The first End line in file order decides, whatever the times of the others. Without one, the
// roll lasts until the latest line, at the height of a heading, has crossed the screen: with a
// virtual height of 576, that is (576 + 28) / 48, about 12.6 seconds after its time.
double CStaffProcess::EndTime() const {
  const auto end = std::ranges::find(lines_, StaffLine::Kind::End, &StaffLine::kind);
  if (end != lines_.end()) return end->time / milliseconds;
  const uint32_t last = lines_.empty() ? 0 : std::ranges::max(lines_, {}, &StaffLine::time).time;
  return last / milliseconds + (VirtualScreenHeight + heading_height) / rise_speed;
}

// Fonts are made on first use and kept by their height in real pixels, so a changed ScreenScale
// leads to a new entry instead of a stretched font.
D3DFont* CStaffProcess::Font(int32_t height) {
  Ref<D3DFont>& font = fonts_[Scaled(height)];
  if (!font) font = menu2::MakeFont(Scaled(height), FontFamily::ProportionalMincho, 0, font_flag::proportional);
  return font.get();
}

// The opacity of the black cover: it falls during the first second of time_ and rises again with
// fade_out_. At 0.25 seconds, shown is 0.25 and the result is 191. White rolls have no cover.
uint8_t CStaffProcess::CoverAlpha() const {
  if (!dark_) return 0;
  const double shown = fade_out_ >= 0 ? 1 - fade_out_ / fade_time : time_ / fade_time;
  return static_cast<uint8_t>(math::truncate(255 * (1 - std::clamp(shown, 0.0, 1.0))));
}

int CStaffProcess::Draw() {
  if (!D3D_Device()) return 1;
  D3D_Device()->clear({.color = dark_ ? argb::black : argb::white});
  const velmo::graphic::flat_state_t flat;
  for (const StaffLine& line : lines_) {
    if (line.kind == StaffLine::Kind::End) continue;
    // A line timed at 2000 ms has risen 3 * 48 = 144 pixels when time_ is 5, so on a height of 576
    // its top is at 432. A negative rise means that its time has not come.
    const double rise = (time_ - line.time / milliseconds) * rise_speed;
    const int32_t y = math::truncate(VirtualScreenHeight - rise);
    // Lines are still drawn for half a screen above the top edge, because y is the top of the line
    // and a picture's lower part may still show.
    if (rise >= 0 && y > -VirtualScreenHeight / 2) DrawLine(line, y);
  }
  // Comes after the lines so that the fade covers them as well as the background.
  if (const uint8_t alpha = CoverAlpha()) {
    const gfx::Scoped blend(D3D_State().blend, {.enabled = true, .color = gfx::alpha_blending});
    D3D_ColorFillRect(std::nullopt, argb::pack(alpha, 0, 0, 0));
  }
  return 1;
}

void CStaffProcess::DrawLine(const StaffLine& line, int32_t y) {
  const int32_t centre = VirtualScreenRect.left + VirtualScreenRect.width() / 2 + Scaled(line.x);
  const int32_t top = VirtualScreenRect.top + Scaled(y);
  if (line.kind == StaffLine::Kind::Picture) {
    // Each picture is loaded when first drawn, and lines that name the same one share it.
    Ref<D3DTexture>& picture = pictures_[line.picture];
    if (!picture) picture = D3D_LoadTexture(GetResourcePath(ResourceKey::Picture, line.picture));
    if (!picture) return;
    const math::Size size{Scaled(picture->ImageSize().width), Scaled(picture->ImageSize().height)};
    picture->Draw(math::Rect::at({centre - size.width / 2, top}, size));
    return;
  }
  const bool heading = line.kind == StaffLine::Kind::Heading;
  // The line's own size comes first, then the default for its kind.
  D3DFont* font = Font(line.size > 0 ? line.size : heading ? heading_height : text_height);
  if (!font || line.text.empty()) return;
  const uint32_t own = heading ? (dark_ ? light_heading : dark_heading) : (dark_ ? light_text : dark_text);
  // Set before each text because lines of equal height share one font object, which would
  // otherwise keep the colour of the line before.
  font->colour = line.colour ? line.colour : own;
  font->DrawText(centre - font->MeasureText(line.text).width / 2, top, line.text);
}

bool BeginStaffRoll(std::string_view data_name, bool dark) {
  // Must be read before the write below. While the setting is absent or 0 the roll cannot be
  // skipped, and the write makes later rolls skippable.
  const bool skippable = ReadRegistryDword(skip_setting, 0) != 0;
  WriteRegistryDword(1, main_section, skip_setting);
  auto lines = LoadStaffLines(data_name);
  if (!lines) {
    LogPrintf("staffroll begin error(new CStaffRoll)");
    return false;
  }
  StartProcess<CStaffProcess>(dark, skippable, std::move(*lines));
  return true;
}
