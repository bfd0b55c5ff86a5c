/*
 * Turns a number or a word into short-lived particles, all within one update, after which the
 * particles carry on alone. One scale from the camera's distance drives a number's size, spacing
 * and travel, so it keeps its proportions. Numbers are laid out digit by digit along the camera's
 * right; a word is one quad with a faint echo.
 */
#include "effect/battle/basic/popup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "effect/kit/kit.h"
#include "effect/particle/billboard_camera.h"

using namespace efEffect;

namespace {

/// Up to this distance of the camera a popup has a fixed size in the world.
constexpr float near_distance = 40;

float DistanceScale() { return std::max(1.0f, BillboardCamera.distance / near_distance); }

/// The camera's right, along the ground.
Vector3 ReadingDirection() {
  // A camera that looks straight down leaves nothing here, and the digits would pile up on one
  // spot without the fallback.
  const Vector3 right = normalize(Vector3{BillboardCamera.dir.z, 0, -BillboardCamera.dir.x});
  return right == Vector3{} ? Vector3{1, 0, 0} : right;
}

/// A texel inside its cell, so that no neighbour shows. The last row is lower than the others.
UvRect DigitCell(int digit, int row) {
  // Digit 3 of row 1 spans x 97 to 127 and y 41 to 79. Row 4 starts at 160 and would end at 199,
  // so it is cut at 192.
  constexpr float sheet_width = 320, sheet_height = 192, cell_width = 32, cell_height = 40;
  const float left = digit * cell_width, top = row * cell_height;
  return {(left + 1) / sheet_width, (top + 1) / sheet_height, (left + cell_width - 1) / sheet_width,
          std::min(top + cell_height - 1, sheet_height) / sheet_height};
}

}  // namespace

// Widening to 64 bits first lets the lowest int lose its sign without overflow.
CPopup::CPopup(Vector3 position, int number, int kind, bool emphasised)
    : pos_(position), value_(static_cast<uint32_t>(std::abs(int64_t{number}))), kind_(kind), emphasised_(emphasised) {}

bool CPopup::Update(double) {
  const float scale = (emphasised_ ? 1.5f : 1) * DistanceScale();
  if (kind_ >= 0 && kind_ < number_kinds) ShowNumber(scale);
  if (kind_ == miss || kind_ == level_up) ShowLabel(scale);
  return false;
}

void CPopup::ShowNumber(float scale) const {
  const Vector3 spacing = ReadingDirection() * (1.12f * scale);
  const std::string digits = std::to_string(value_);
  // For 250 the middle is 1, so the digits stand at -1, 0 and 1 spacings from pos_.
  const float middle = static_cast<float>(digits.size() - 1) / 2;
  for (size_t i = digits.size(); i-- > 0;) ShowDigit(digits[i] - '0', pos_ + spacing * (i - middle), scale);
}

void CPopup::ShowDigit(int digit, Vector3 position, float scale) const {
  const Vector2 size = Vector2{0.84f, 1.05f} * (0.93f * scale);
  const Particle glyph = Quad("bt_number", Slot::Label, 0.7).uv(DigitCell(digit, kind_)).on_top();
  if (emphasised_) {
    glyph.at(position + Up(0.75f * scale)).size(3 * size.x, 3 * size.y).grow(size, EaseSquareRamp20).fade(0.2f, 0.75f);
  } else {
    glyph.at(position).size(size.x, size.y).drift(Up(1.5f * scale), EaseSqrt).fade(0, 0.75f);
  }
}

void CPopup::ShowLabel(float scale) const {
  const std::string_view texture = kind_ == miss ? "bt_miss" : "B_lvup";
  const float hop = 3 * scale;
  const float width = BillboardCamera.distance > near_distance ? 2.625f * DistanceScale() : 3.5f;
  Quad(texture, Slot::Label, 1.2)
      .at(pos_)
      .size(width / 2, width / 4)
      .drift(Up(hop), EaseHop)
      .swell(2, EaseRamp30)
      .fade(0, 0.8f)
      .on_top();
  // The echo starts at the size the word has swollen to, after 30 % of the word's 1.2 s.
  Quad(texture, Slot::Label, 0.5)
      .at(pos_ + Up(hop / 2))
      .size(width, width / 2)
      .color(0x28FFFFFF)
      .swell(2, EaseSqrt)
      .fade(0, 0.5f)
      .delay(0.36)
      .on_top();
}

// The arcs peak at 1 and 0.75, and each begins at the height where the last one ended, so the word
// does not jump.
float EaseHop(double x) {
  constexpr double top = 0.15, landed = 0.3, at_rest = 0.5;
  if (x < top) return EaseSinBump(x / landed);
  if (x < landed) return 0.5f + 0.5f * EaseSinBump(x / landed);
  if (x < at_rest) return 0.5f + 0.25f * EaseSinBump((x - landed) / (at_rest - landed));
  return 0.5f;
}

float EaseRamp30(double x) { return EaseLinear(std::min(x / 0.3, 1.0)); }
float EaseSquareRamp20(double x) { return EaseSquare(std::min(x / 0.2, 1.0)); }
