/*
 * Scales pictures by working out, for each axis on its own, which source pixels a result pixel
 * draws on and with what weight. A result pixel is then the weighted mean over its column taps and
 * row taps, so the filters differ in their taps alone. The mip chain is built by repeated halving
 * with the same code.
 */
#include "platform/image/image_filters.h"

#include <algorithm>
#include <span>
#include <utility>

#include "platform/image/argb.h"
#include "platform/math/convert.h"

namespace platform {
namespace {

/// The share that one source row or column has in a row or column of the result.
struct Tap {
  int32_t index;
  float weight;
};
using Taps = std::vector<Tap>;

/// `start` and `end` are the edges of one result pixel, measured in source pixels.
Taps covered_taps(double start, double end, int32_t source_length) {
  Taps taps;
  // Shrinking 5 pixels to 2 makes a step of 2.5: the first result covers pixels 0 and 1 and half
  // of 2, with weights 0.4, 0.4 and 0.2. The check against the length stops a rounded-up end from
  // reaching past the last pixel.
  for (int32_t i = math::floor_to_int(start); i < end && i < source_length; ++i) {
    const double covered = std::min<double>(end, i + 1) - std::max<double>(start, i);
    taps.push_back({i, static_cast<float>(covered / (end - start))});
  }
  return taps;
}

Taps interpolating_taps(double centre, int32_t source_length) {
  // The centre of pixel i lies at i + 0.5, hence the half. Enlarging 2 to 4, result 1 has its
  // centre at 0.75, which gives pixel 0 a weight of 0.75 and pixel 1 a weight of 0.25.
  const int32_t before = math::floor_to_int(centre - 0.5);
  const auto fraction = static_cast<float>(centre - 0.5 - before);
  // At the borders both taps fall on the same edge pixel, and their weights still add up to 1.
  return {{std::max(before, 0), 1 - fraction}, {std::min(before + 1, source_length - 1), fraction}};
}

std::vector<Taps> axis_taps(int32_t source_length, int32_t length, ImageFilter filter) {
  const double step = static_cast<double>(source_length) / length;
  std::vector<Taps> axis;
  for (int32_t i = 0; i < length; ++i) {
    const double centre = (i + 0.5) * step;
    if (filter == ImageFilter::Point) {
      axis.push_back({{math::floor_to_int(centre), 1.0f}});
    } else if (length < source_length) {
      axis.push_back(covered_taps(i * step, (i + 1) * step, source_length));
    } else {
      // Also taken when this axis keeps its length. The fraction is then 0, so the pixels pass
      // through unchanged.
      axis.push_back(interpolating_taps(centre, source_length));
    }
  }
  return axis;
}

uint32_t weighted_mean(const Image& image, std::span<const Tap> columns, std::span<const Tap> rows) {
  float alpha = 0, red = 0, green = 0, blue = 0;
  for (const Tap& row : rows) {
    for (const Tap& column : columns) {
      const uint32_t pixel = image.at(column.index, row.index);
      const float weight = row.weight * column.weight;
      alpha += weight * argb::alpha(pixel);
      red += weight * argb::red(pixel);
      green += weight * argb::green(pixel);
      blue += weight * argb::blue(pixel);
    }
  }
  const auto rounded = [](float channel) { return math::saturate<uint8_t>(channel + 0.5f); };
  return argb::pack(rounded(alpha), rounded(red), rounded(green), rounded(blue));
}

}  // namespace

Image resized(const Image& image, math::Size size, ImageFilter filter) {
  if (size == image.size()) return image;
  // An empty source has no pixel to sample, so it too gives transparent black of the requested
  // size.
  if (filter == ImageFilter::None || image.empty()) return image.cropped(math::Rect::at({}, size));

  Image result(size);
  // Must come before the taps, which divide by the requested lengths.
  if (result.empty()) return result;
  const std::vector<Taps> columns = axis_taps(image.width(), size.width, filter);
  const std::vector<Taps> rows = axis_taps(image.height(), size.height, filter);
  for (int32_t y = 0; y < size.height; ++y) {
    for (int32_t x = 0; x < size.width; ++x) result.at(x, y) = weighted_mean(image, columns[x], rows[y]);
  }
  return result;
}

std::vector<Image> mip_chain(Image image, uint32_t levels) {
  std::vector<Image> chain;
  chain.push_back(std::move(image));
  // The chain is never empty, so 0 levels never matches and the loop runs down to one pixel. An
  // empty picture stops at once.
  while (chain.size() != levels && chain.back().pixels().size() > 1) {
    const Image& larger = chain.back();
    const math::Size half{std::max(larger.width() / 2, 1), std::max(larger.height() / 2, 1)};
    // The reference into the chain is last used before push_back, which may move the elements.
    chain.push_back(resized(larger, half, ImageFilter::Linear));
  }
  return chain;
}

void apply_colour_key(Image& image, uint32_t key) {
  if (key != 0) std::ranges::replace(image.pixels(), key, argb::transparent);
}

}  // namespace platform
