/*
 * Creates, sizes and places balloons, and keeps the list of live ones that `DrawAll` searches. The
 * constructor enters a balloon in the list and `Destroy` takes it out. Creation, `SetPosition` and
 * `SetSize` all end in `Place`, which derives `rect` from the anchor, the flags and the line
 * height, so these must be set first. A frame starts with `ClearDrawnMarks`; owners may then draw
 * their own balloons, and `DrawAll` draws the rest.
 */
#include "menu/balloon/balloon.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/files/resource_path.h"
#include "base/screen/screen.h"
#include "device/font/markup.h"
#include "device/graphics/application.h"
#include "platform/gfx/scoped.h"
#include "platform/math/convert.h"
#include "platform/text/split.h"

namespace {

constexpr int32_t tiles_across = 4;
constexpr double line_spacing = 1.2;

// In the order of creation. Never destroyed, since global balloons leave it as the process ends.
std::vector<CBalloon*>& LiveBalloons() {
  static auto& balloons = *new std::vector<CBalloon*>;
  return balloons;
}

SFontDesc DefaultBalloonFont() {
  SFontDesc desc = DefaultMessageFont(MessageFontHeight);
  desc.log_font.weight = platform::bold_font_weight;
  return desc;
}

/// Only the length of the longest line counts: that many bytes are measured from the start of all lines joined.
math::Size MeasureLongestLine(const D3DFont& font, const std::vector<std::string_view>& lines) {
  std::string joined;
  size_t longest = 0;
  for (const std::string_view line : lines) {
    const std::string plain = StripColourTags(line);
    longest = std::max(longest, plain.size());
    joined += plain;
  }
  // For the lines "ab" and "cdef" this measures four bytes, "abcd".
  return font.MeasureText(joined.substr(0, longest));
}

}  // namespace

CBalloon::CBalloon(Ref<D3DTexture> frame) : frame_(std::move(frame)) { LiveBalloons().push_back(this); }

std::unique_ptr<CBalloon> CBalloon::CreateWithFrame() {
  Ref<D3DTexture> frame = D3D_LoadTexture(GetResourcePath(ResourceKey::Picture, "balloon"));
  return std::unique_ptr<CBalloon>(frame ? new CBalloon(std::move(frame)) : nullptr);
}

std::unique_ptr<CBalloon> CBalloon::Create(math::Point anchor, std::string_view text,
                                           const std::optional<SFontDesc>& font) {
  auto balloon = CreateWithFrame();
  if (!balloon) return nullptr;
  balloon->font_ = D3D_CreateFont(font.value_or(DefaultBalloonFont())).font;
  balloon->text_ = text;
  balloon->anchor_ = anchor;
  balloon->FitToText();
  return balloon;
}

std::unique_ptr<CBalloon> CBalloon::CreatePlain(math::Size inner_size) {
  auto balloon = CreateWithFrame();
  if (!balloon) return nullptr;
  // The flags come first, since `SetSize` and `Place` both depend on `centred`.
  balloon->flags = balloon_flag::owner_draws | balloon_flag::may_leave_screen | balloon_flag::centred;
  balloon->SetSize(inner_size);
  return balloon;
}

void CBalloon::Destroy() {
  // A null frame marks a destroyed balloon, so the destructor does nothing after an explicit call.
  // The frame is let go before the callback runs, so a callback that calls `Destroy` again returns
  // here.
  if (!frame_) return;
  picture = frame_ = nullptr;
  font_ = nullptr;
  title.reset();
  text_.clear();
  std::erase(LiveBalloons(), this);
  Notify(BalloonEvent::Destroyed);
}

void CBalloon::SetPosition(math::Point anchor) {
  anchor_ = anchor;
  Place(rect.size());
}

void CBalloon::SetSize(math::Size inner_size) {
  const math::Size tile = TileSize();
  // A balloon that is not centred gets a third row of tiles: with tiles of 16, an inner height of
  // 50 gives 98 instead of 82.
  const int32_t frame_rows = flags & balloon_flag::centred ? 2 : 3;
  Place({inner_size.width + 2 * tile.width, inner_size.height + frame_rows * tile.height});
}

math::Size CBalloon::TileSize() const {
  const math::Size image = frame_ ? frame_->ImageSize() : math::Size{};
  return {image.width / tiles_across, image.height / tiles_across};
}

bool CBalloon::Notify(BalloonEvent event, math::Point point) { return callback && callback(*this, event, point); }

void CBalloon::FitToText() {
  const auto lines = sjis::split(text_, LineBreaks(), sjis::EmptyPieces::Keep);
  const math::Size measured = MeasureLongestLine(*font_, lines);
  const bool proportional = font_->GetDesc().flags & font_flag::proportional;
  // A height of 16 gives lines of 19, as 19.2 is truncated. `Place` reads the result, so it is set
  // before that call.
  line_height_ = math::truncate(line_spacing * (proportional ? font_->GetHeight() : measured.height));

  const math::Size tile = TileSize();
  const int32_t side_tiles = 2 + (picture ? picture_tiles : 0);
  const int32_t line_count = static_cast<int32_t>(lines.size()) + (title ? 1 : 0);
  // The frame takes one tile on each side: with tiles of 16, two lines of 19 make a height of 70.
  Place({side_tiles * tile.width + measured.width, line_height_ * line_count + 2 * tile.height});
}

void CBalloon::Place(math::Size size) {
  int32_t top = anchor_.y - size.height / 2;
  if (!(flags & balloon_flag::centred)) {
    const int32_t tile_height = TileSize().height;
    // With a height of 70, tiles of 16 and a tail, an anchor at y 200 puts the top at 114, leaving
    // one tile between bottom and anchor for the tail. An anchor at 40 has no room above it, so
    // with lines of 19 the top is at 59.
    const bool below = anchor_.y < size.height;
    top = anchor_.y + (below ? tile_height + line_height_ : -size.height) + (no_tail ? tile_height : -tile_height);
  }
  rect = math::Rect::at({anchor_.x - size.width / 2, top}, size);
}

void CBalloon::ClearDrawnMarks() {
  for (CBalloon* balloon : LiveBalloons()) balloon->flags &= ~balloon_flag::drawn;
}

void CBalloon::DrawAll() {
  if (LiveBalloons().empty()) return;
  gfx::State& state = D3D_State();
  const gfx::Scoped depth(state.depth, {.test = false, .write = true, .compare = gfx::Compare::LessEqual});
  const gfx::Scoped alpha_test(state.alpha_test, {true, gfx::Compare::GreaterEqual, 1});
  state.samplers[0].set_filter(gfx::Filter::Point);

  // Callbacks may change the list, so each turn searches it anew. A draw marks its balloon.
  const auto waits = [](const CBalloon* b) { return !(b->flags & (balloon_flag::drawn | balloon_flag::owner_draws)); };
  while (true) {
    // The loop ends because `Draw` sets the mark even if the callback skips the drawing. A balloon
    // that a callback creates is drawn in the same pass.
    const auto next = std::ranges::find_if(LiveBalloons(), waits);
    if (next == LiveBalloons().end()) return;
    (*next)->Draw();
  }
}

// The balloons themselves live on, and a later `Destroy` simply finds nothing to erase.
void CBalloon::ClearAll() { LiveBalloons().clear(); }
