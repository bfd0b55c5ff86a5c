/*
 * Derives a particle's look from its start values and its age, then turns it into four screen
 * vertices. Whoever owns the particle advances `time` first, and the update goes by that and not
 * by the step. The results land in `cur`, which the vertices are then made from.
 */
#include "effect/particle/billboard.h"

#include <cmath>

#include "device/graphics/colours.h"
#include "effect/list/effect_list.h"
#include "effect/particle/billboard_camera.h"
#include "effect/particle/quad_batch.h"
#include "effect/track/channels.h"
#include "platform/math/convert.h"

CBillboard::CBillboard(double lifetime, const SBillboardParam& start, Slot slot)
    : lifetime(lifetime),
      updateMask(inMask2Update ? second_effect_mask : normal_effect_mask),
      slot(slot),
      cur(start),
      init(start),
      alpha(argb::alpha(start.color) / full_channel) {}

bool CBillboard::Update(double) {
  // Written so that a time that is not a number ends the particle too.
  if (!(time < lifetime)) return false;
  const Age age{time, lifetime};
  posTrack.Apply(cur.pos, init.pos, age);
  sizeTrack.Apply(cur.size, init.size, age);
  centerTrack.Apply(cur.center, init.center, age);
  rotTrack.Apply(cur.rot, init.rot, age);
  if (colorTrack) {
    const math::Vector4 channels = colorTrack.At(ToChannels(init.color), age);
    cur.color = ColorToARGB({channels.x, channels.y, channels.z, channels.w});
  }
  // After the colour, which would overwrite the alpha. With a full channel of 255, an alpha of 0.5
  // gives 127.
  if (alphaTrack) cur.color = argb::with_alpha(cur.color, math::truncate(alphaTrack.At(alpha, age) * full_channel));
  uvTrack.Apply(cur.uv, init.uv, age);
  return true;
}

void CBillboard::FillVertices(QuadBatch& batch) const {
  // The four corners share the anchor's depth and fog, so the quad stands parallel to the screen.
  const ScreenPoint anchor = BillboardCamera.Project(cur.pos);
  if (anchor.behind) return;

  // The quad's own right and up, in pixels for a world unit. On the screen y grows downwards.
  const float scale = BillboardCamera.focal * anchor.rhw;
  const math::Vector2 right =
      (cur.rot == 0 ? math::Vector2{1, 0} : math::Vector2{std::cos(cur.rot), std::sin(cur.rot)}) * scale;
  // At `rot` 0 this points to (0, -1), up the screen; after a quarter turn to (1, 0), so the quad
  // turns clockwise.
  const math::Vector2 up{right.y, -right.x};

  const math::RectF edges = Extent();
  const uint32_t color = VertexColor(cur.color);
  const auto quad = batch.AddScreenQuad();
  quad[0] = anchor.Vertex(right * edges.left + up * edges.top, color, cur.uv.x, cur.uv.y);
  quad[1] = anchor.Vertex(right * edges.right + up * edges.top, color, cur.uv.z, cur.uv.y);
  quad[2] = anchor.Vertex(right * edges.left + up * edges.bottom, color, cur.uv.x, cur.uv.w);
  quad[3] = anchor.Vertex(right * edges.right + up * edges.bottom, color, cur.uv.z, cur.uv.w);
}

void CBillboard::Draw() const {
  QuadBatch& batch = SharedQuadBatch();
  SetEffectTexture(texture.get());
  FillVertices(batch);
  batch.Flush();
}

math::RectF CBillboard::GetRect() const { return Extent().moved_by(cur.pos.x, cur.pos.y); }

math::RectF CBillboard::Extent() const {
  // With size (2, 1) and center (1, 0), left is -4 and right is 0: the anchor sits on the right
  // edge.
  return {.left = -(1 + cur.center.x) * cur.size.x,
          .top = (1 + cur.center.y) * cur.size.y,
          .right = (1 - cur.center.x) * cur.size.x,
          .bottom = -(1 - cur.center.y) * cur.size.y};
}

uint32_t CBillboard::VertexColor(uint32_t color) const {
  return slot == Slot::Darkening ? PremultiplyAlpha(color) : color;
}
