/*
 * Keeps the text of a window slot in one texture of two halves, shown by three planes. The upper
 * half holds the outlines, which the mask and the shadow both show, and the lower half the
 * coloured letters of the word plane. `BeginMessageTextDraw` makes the planes when needed and
 * directs drawing into the texture, and `DrawMessageGlyphs` then paints each run into both halves.
 * The size of a half follows from `TextPlanesHome`, so a change of the slot's points can call for
 * a new texture.
 */
#include "scenario/message/text/text_planes.h"

#include <algorithm>
#include <string>

#include "base/screen/screen.h"
#include "device/graphics/drawing.h"
#include "scenario/message/fade.h"
#include "scenario/message/frame.h"
#include "scenario/message/slot.h"

namespace {

using gfx::BlendFactor;

/// How much the outline darkens what lies behind it.
constexpr uint32_t outline_strength = 0xFFC0C0C0;

/// What each half of the texture covers: from the name line to the bottom of the screen.
math::Size HalfSize() { return {VirtualScreenRect.width(), ScreenHeight - TextPlanesHome().y}; }

math::Rect Half(WindowPlane type) {
  return math::Rect::at({0, type == WindowPlane::Word ? HalfSize().height : 0}, HalfSize());
}

Ref<D3DTexture> CreateTextTexture(const std::string& name) {
  const math::Size size{HalfSize().width, 2 * HalfSize().height};
  for (const gfx::Format format : {gfx::Format::R5G6B5, gfx::Format::Unknown}) {
    if (Ref<D3DTexture> texture = D3D_CreateTexture(size, TextureUsage::RenderTarget, format, Pool::Default)) {
      texture->SetName(name);
      return texture;
    }
  }
  return nullptr;
}

Ref<D3DPlane> CreateTextPlane(const Ref<D3DTexture>& texture, WindowPlane type, const std::string& name) {
  const auto [plane, result] = D3D_CreatePlaneFromTexture(texture, Half(type));
  if (failed(result)) return nullptr;
  const bool adds = type == WindowPlane::Word;
  plane->SetName(name);
  // Words are added to the screen. The other two multiply it by one minus their colour: an outline
  // of 0xC0 turns 200 into about 49. Black changes nothing in either case, so the planes need no
  // alpha.
  plane->source_blend = adds ? BlendFactor::One : BlendFactor::Zero;
  plane->destination_blend = adds ? BlendFactor::One : BlendFactor::InvSrcColor;
  FollowWindowFade(*plane, type);
  return plane;
}

TextPlanes CreateTextPlanes() {
  const std::string name = CurrentSlotIndex() == upper_slot ? "UpperMSG" : "MSG";
  const Ref<D3DTexture> texture = CreateTextTexture(name);
  if (!texture) return {};
  const TextPlanes planes{texture, CreateTextPlane(texture, WindowPlane::Shadow, name + " SHADOW"),
                          CreateTextPlane(texture, WindowPlane::Mask, name + " MASK"),
                          CreateTextPlane(texture, WindowPlane::Word, name + " WORD")};
  // All three or none, so that users of the planes need only one test.
  return planes.shadow && planes.mask && planes.word ? planes : TextPlanes();
}

bool EnsureTextPlanes() {
  if (!LoadMessageFrame()) return false;
  TextPlanes& planes = CurrentSlot().planes;
  // Another frame may have moved the name line.
  if (planes && planes.texture->TextureSize().height == 2 * HalfSize().height) return true;

  // New planes start empty and at home: what the old texture held is not carried over. They must
  // be in the slot before the two calls below, which look for them there.
  planes = CreateTextPlanes();
  if (!planes) return false;
  ClearTextPlanes();
  PlaceTextPlanes(TextPlanesHome());
  return true;
}

void Place(D3DPlane& plane, math::Point corner) {
  plane.position = {static_cast<float>(corner.x), static_cast<float>(corner.y), 0};
  plane.flags |= D3DPlane::placement_changed;
}

}  // namespace

TextTarget::TextTarget(const D3DTexture& texture) { D3D_SetRenderTarget(&texture); }

// Targets do not nest: the end of an inner one takes drawing away from the outer one as well.
TextTarget::~TextTarget() { D3D_SetRenderTarget(nullptr); }

std::unique_ptr<TextTarget> BeginMessageTextDraw() {
  return EnsureTextPlanes() ? std::make_unique<TextTarget>(*CurrentSlot().planes.texture) : nullptr;
}

// The scissor keeps a line that runs off the bottom of one half out of the other.
uint32_t DrawMessageGlyphs(const GlyphRun& run) {
  const gfx::Scoped scissor(D3D_State().scissor, gfx::Scissor{true, Half(WindowPlane::Mask)});
  DrawSilhouette(run, outline_offsets, outline_strength);

  // Only the rectangle changes, and `scissor` puts the former state back for both halves at the
  // end.
  D3D_State().scissor.rect = Half(WindowPlane::Word);
  GlyphRun lowered = run;
  // With halves 300 high, a glyph at 40 has its letters at 340. They meet their outline on the
  // screen, as both planes share a corner.
  lowered.position.y += HalfSize().height;
  return DrawColoured(lowered);
}

math::Point TextPlanesHome() {
  const WindowPoints& points = CurrentSlot().points;
  // The higher of the two points, so that name and text both fit: 420 for a name at 420 and a text
  // at 460.
  return {VirtualScreenRect.left, std::min(points.name.y, points.text.y)};
}

void PlaceTextPlanes(math::Point corner) {
  const TextPlanes& planes = CurrentSlot().planes;
  if (!planes) return;
  // The shadow is the mask's own picture, shown a little lower and to the right.
  Place(*planes.shadow, corner + math::Point{text_shadow_distance, text_shadow_distance});
  Place(*planes.mask, corner);
  Place(*planes.word, corner);
}

void ClearTextPlanes() {
  if (const TextPlanes& planes = CurrentSlot().planes) planes.texture->ColorFill(argb::transparent);
}
