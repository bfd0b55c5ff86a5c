#include "field/render/glare_streaks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "device/graphics/application.h"
#include "platform/gfx/device.h"
#include "platform/gfx/scoped.h"
#include "platform/image/argb.h"

namespace {

/// The side of the squares of the screen that are told apart for the streaks.
constexpr int streak_tile = 32;
/// Texels beyond those under an area that its pixels may read. Magnified, a filter reads at most the texel under a
/// pixel's centre and its neighbours, and every centre lies half a pixel inside the area.
constexpr int footprint_margin = 1;
/// What one more draw of a streak costs beside the pixels that it fills, counted in pixels.
constexpr int64_t draw_cost_in_pixels = 8192;

int64_t Pixels(const math::Rect& area) { return area.empty() ? 0 : int64_t{area.width()} * area.height(); }

/// Formats whose channels are bytes, which the streaks' colours and their sums keep exactly.
bool HasByteChannels(gfx::Format format) { return format == gfx::Format::A8R8G8B8 || format == gfx::Format::X8R8G8B8; }

/// Whether each streak would show the reduced image as it is, times its colour, added to the target: no effect,
/// texture transform, other coordinates or grey turns it, blending adds it and nothing drops or fogs a pixel, no filter
/// reads further than a texel's neighbours, and each pixel of the image and of the target is four bytes.
bool StreaksAddTheirTexels(const gfx::State& state, std::span<const Streak> streaks, const gfx::Texture& texture,
                           gfx::Format target) {
  const gfx::Combiner modulated{gfx::StageOp::Modulate, gfx::StageArg::Texture, gfx::StageArg::Current};
  const gfx::Stage& stage = state.stages[0];
  const bool plain = !state.shaders && !state.greyscale.enabled && !stage.transform && stage.coordinates == 0 &&
                     stage.result == gfx::StageArg::Current && stage.color == modulated && stage.alpha == modulated &&
                     state.stages[1].color.op == gfx::StageOp::Disable;
  const gfx::Blend additive{.enabled = true, .color = {gfx::BlendFactor::One, gfx::BlendFactor::One}};
  const bool adds = state.blend == additive && !state.alpha_test.enabled && !state.stencil.enabled &&
                    !state.depth.test && !state.fog.enabled && !state.specular;
  const bool clamped =
      state.samplers[0].address_u == gfx::Address::Clamp && state.samplers[0].address_v == gfx::Address::Clamp;
  const math::Size size = texture.size(0);
  // Magnified, every filter reads a texel's neighbours at most. A quad that reaches infinity maps no pixel to a texel.
  const bool magnified = std::ranges::all_of(streaks, [&](const Streak& streak) {
    const float width = streak.quad.width(), height = streak.quad.height();
    return std::isfinite(width) && std::isfinite(height) && width >= static_cast<float>(size.width) &&
           height >= static_cast<float>(size.height);
  });
  // One level, which a filter on the border between magnifying and minifying reads alone.
  const bool one_level = texture.description().levels == 1;
  return plain && adds && clamped && magnified && one_level && HasByteChannels(texture.format()) &&
         HasByteChannels(target);
}

/// The squares of a rectangle of the screen, row by row; those of the last row and column may be cut short.
class Tiles {
 public:
  explicit Tiles(const math::Rect& rect) : rect_(rect), columns_(Count(rect.width())), rows_(Count(rect.height())) {}

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  size_t count() const { return size_t(columns_) * size_t(rows_); }
  size_t index(int column, int row) const { return size_t(row) * size_t(columns_) + size_t(column); }

  /// The squares from `first` to `last` (included) of a row.
  math::Rect span(int row, int first, int last) const {
    const int top = rect_.top + row * streak_tile, left = rect_.left + first * streak_tile;
    return {left, top, std::min(rect_.left + (last + 1) * streak_tile, rect_.right),
            std::min(top + streak_tile, rect_.bottom)};
  }
  math::Rect at(int column, int row) const { return span(row, column, column); }

 private:
  static int Count(int length) { return length <= 0 ? 0 : (length + streak_tile - 1) / streak_tile; }

  math::Rect rect_;
  int columns_, rows_;
};

/// What each channel of a texel becomes when the streak's colour multiplies it: rounded as a byte, as the blending
/// takes it. No product of two bytes lies halfway between two multiples of 255.
uint32_t Product(uint32_t texel, uint32_t colour) {
  uint32_t packed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t product = ((texel >> shift) & 0xFF) * ((colour >> shift) & 0xFF);
    packed |= (product + 127) / 255 << shift;
  }
  return packed;
}

/// Adds two colours channel by channel, each at most 255, as additive blending adds them. The order of such
/// additions does not change their result.
uint32_t SaturatedSum(uint32_t a, uint32_t b) {
  uint32_t packed = 0;
  for (int shift = 0; shift < 32; shift += 8)
    packed |= std::min(((a >> shift) & 0xFF) + ((b >> shift) & 0xFF), 0xFFu) << shift;
  return packed;
}

/// What the streaks add from the reduced image, area by area.
class StreakSource {
 public:
  StreakSource(const platform::Image& image, bool alpha) : image_(image), alpha_(alpha) {}

  /// The one colour that the streak adds to every pixel of the area, or none where it may add more than one. A filter
  /// weighs the texels that it reads, so it gives a value between the least and the greatest of them: where all of
  /// their products are one colour, so is the product of what it gives.
  std::optional<uint32_t> Added(const Streak& streak, const math::Rect& area) {
    if (!Covers(streak.quad, area)) return std::nullopt;  // What the quad leaves out gets nothing from it.
    const math::Size size = image_.size();
    const auto [first_column, last_column] =
        Texels(streak.quad.left, streak.quad.right, area.left, area.right, size.width);
    const auto [first_row, last_row] = Texels(streak.quad.top, streak.quad.bottom, area.top, area.bottom, size.height);
    const std::vector<uint32_t>& products = ProductsOf(streak.colour);
    const uint32_t colour = products[size_t(first_row) * size_t(size.width) + size_t(first_column)];
    for (int y = first_row; y <= last_row; ++y) {
      const uint32_t* row = products.data() + size_t(y) * size_t(size.width);
      for (int x = first_column; x <= last_column; ++x)
        if (row[x] != colour) return std::nullopt;
    }
    return colour;
  }

 private:
  /// Whether the quad holds every pixel of the area, its centre half a pixel inside the area's edges.
  static bool Covers(const math::RectF& quad, const math::Rect& area) {
    const math::RectF pixels = math::RectF::from(area);
    return quad.left <= pixels.left && pixels.right <= quad.right && quad.top <= pixels.top &&
           pixels.bottom <= quad.bottom;
  }

  /// The texels that the pixels from `first` to `last` (not included) of a quad from `near` to `far` can read.
  static std::pair<int, int> Texels(float near, float far, int first, int last, int texels) {
    const float scale = static_cast<float>(texels) / (far - near);
    const float from = (static_cast<float>(first) - near) * scale, to = (static_cast<float>(last) - near) * scale;
    const int low = static_cast<int>(std::floor(from)) - footprint_margin;
    const int high = static_cast<int>(std::floor(to)) + footprint_margin;
    return {std::clamp(low, 0, texels - 1), std::clamp(high, 0, texels - 1)};
  }

  /// What a streak of the colour adds from each texel, worked out once for all streaks of that colour.
  const std::vector<uint32_t>& ProductsOf(uint32_t colour) {
    for (const auto& [known, products] : products_)
      if (known == colour) return products;
    std::vector<uint32_t> products;
    products.reserve(size_t(image_.size().width) * size_t(image_.size().height));
    for (int y = 0; y < image_.size().height; ++y)
      for (int x = 0; x < image_.size().width; ++x) {
        const uint32_t texel = image_.at(x, y);
        products.push_back(Product(alpha_ ? texel : argb::with_alpha(texel, 0xFF), colour));
      }
    return products_.emplace_back(colour, std::move(products)).second;
  }

  const platform::Image& image_;
  bool alpha_;
  std::vector<std::pair<uint32_t, std::vector<uint32_t>>> products_;
};

/// Where one streak is drawn: over bands of rows of squares, each band wide enough for the squares of its rows to
/// which the streak may add more than one colour; and the colour that it adds to each square, none for those.
struct StreakPlan {
  std::vector<math::Rect> bands;
  std::vector<std::optional<size_t>> band_of_row;
  std::vector<std::optional<uint32_t>> added;  ///< By square.

  bool Draws(const Tiles& tiles, int column, int row) const {
    if (!band_of_row[size_t(row)]) return false;
    const math::Rect& band = bands[*band_of_row[size_t(row)]];
    const math::Rect square = tiles.at(column, row);
    return band.left <= square.left && square.right <= band.right;
  }
};

/// Joins a row's span to the band above it where that adds fewer pixels to the streak than a draw of its own costs,
/// else begins a band with it; gives the band of the row, none where the span is empty and begins none.
std::optional<size_t> JoinBand(std::vector<math::Rect>& bands, const math::Rect& span, int top, int bottom) {
  if (!bands.empty() && bands.back().bottom == top) {
    math::Rect& band = bands.back();
    math::Rect joined{band.left, band.top, band.right, bottom};
    if (!span.empty()) joined.left = std::min(band.left, span.left), joined.right = std::max(band.right, span.right);
    if (Pixels(joined) - Pixels(band) - Pixels(span) < draw_cost_in_pixels) {
      band = joined;
      return bands.size() - 1;
    }
  }
  if (span.empty()) return std::nullopt;
  bands.push_back(span);
  return bands.size() - 1;
}

StreakPlan PlanStreak(StreakSource& source, const Streak& streak, const Tiles& tiles) {
  StreakPlan plan;
  plan.added.resize(tiles.count());
  for (int row = 0; row < tiles.rows(); ++row) {
    std::optional<int> first, last;  // The row's squares to which the streak may add more than one colour.
    for (int column = 0; column < tiles.columns(); ++column) {
      std::optional<uint32_t>& added = plan.added[tiles.index(column, row)];
      added = source.Added(streak, tiles.at(column, row));
      if (added) continue;
      if (!first) first = column;
      last = column;
    }
    const math::Rect row_bounds = tiles.span(row, 0, 0);
    const math::Rect span = first ? tiles.span(row, *first, *last) : math::Rect{};
    plan.band_of_row.push_back(JoinBand(plan.bands, span, row_bounds.top, row_bounds.bottom));
  }
  return plan;
}

/// What every streak that is not drawn over a square adds to it, in runs of neighbours of one row with one colour.
/// Runs that add nothing that the target keeps are left out.
std::vector<std::pair<math::Rect, uint32_t>> SortSums(std::span<const StreakPlan> plans, const Tiles& tiles,
                                                      uint32_t kept) {
  std::vector<std::pair<math::Rect, uint32_t>> runs;
  for (int row = 0; row < tiles.rows(); ++row) {
    std::optional<std::pair<int, uint32_t>> run;  // Its first square and its colour.
    const auto close = [&](int end) {
      if (run && (run->second & kept) != 0) runs.emplace_back(tiles.span(row, run->first, end - 1), run->second);
      run.reset();
    };
    for (int column = 0; column < tiles.columns(); ++column) {
      uint32_t sum = 0;
      for (const StreakPlan& plan : plans)
        if (!plan.Draws(tiles, column, row)) sum = SaturatedSum(sum, *plan.added[tiles.index(column, row)]);
      if (run && run->second == sum) continue;
      close(column);
      run.emplace(column, sum);
    }
    close(tiles.columns());
  }
  return runs;
}

}  // namespace

void DrawStreaks(const D3DTexture& glare, std::span<const Streak> streaks, const math::Rect& rect) {
  gfx::Device& device = *D3D_Device();
  gfx::State& state = D3D_State();
  const gfx::Format target = device.target() ? device.target()->format() : device.settings().format;
  const gfx::TexturePtr& texture = glare.Texture();
  if (DrawStreaksWhole || streaks.empty() || !texture || !StreaksAddTheirTexels(state, streaks, *texture, target)) {
    for (const Streak& streak : streaks) glare.DrawQuad(streak.quad, std::nullopt, streak.colour);
    return;
  }
  const platform::Image image = texture->read();
  StreakSource source(image, gfx::has_alpha(texture->format()));
  const Tiles tiles(rect);
  std::vector<StreakPlan> plans;
  for (const Streak& streak : streaks) plans.push_back(PlanStreak(source, streak, tiles));
  // A target without alpha keeps only what is added to red, green and blue.
  const uint32_t kept = gfx::has_alpha(target) ? argb::white : argb::rgb_mask;
  const auto sums = SortSums(plans, tiles, kept);

  // Within the scissor that the caller set, if any.
  const gfx::Scissor outer = state.scissor;
  const gfx::Scoped scissor(state.scissor, outer);
  const auto cut = [&](const math::Rect& area) { return outer.enabled ? intersection(area, outer.rect) : area; };
  {
    // Plain quads of the sums' colours, which go to the device together.
    const gfx::Scoped colour(state.stages[0].color.op, gfx::StageOp::Disable);
    const gfx::Scoped alpha(state.stages[0].alpha.op, gfx::StageOp::Disable);
    for (const auto& [area, sum] : sums) {
      const math::Rect part = cut(area);
      if (!part.empty()) glare.DrawQuad(math::RectF::from(part), std::nullopt, sum);
    }
  }
  for (size_t i = 0; i < streaks.size(); ++i) {
    for (const math::Rect& band : plans[i].bands) {
      state.scissor = {true, cut(band)};
      if (!state.scissor.rect.empty()) glare.DrawQuad(streaks[i].quad, std::nullopt, streaks[i].colour);
    }
  }
}
